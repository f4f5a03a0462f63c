/*
 * Shows a fixed-size, centred window with a title, credits and a clickable address until a
 * single-shot timer calls finish, which opens the "frmlogin" screen. An application-wide event
 * filter sends every key press to keyPressEvent, where Esc quits instead. finished_ lets only one
 * of these two endings run, and each removes the filter before the window closes.
 */
#include "app/splash_window.h"

#include "app/screen_registry.h"
#include "ui/platform.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra {
namespace {

const QString kWebAddress = QStringLiteral("https://tovra.example.org");

void StyleLink(QLabel* link, bool hovered)
{
    link->setStyleSheet(hovered ? QStringLiteral("color: red;")
                                : QStringLiteral("color: palette(highlight);"));
}

}  // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      timer_(new QTimer(this)),
      link_(new QLabel(kWebAddress, this))
{
    setObjectName(QStringLiteral("frm_splash"));
    setWindowTitle(QStringLiteral("Tovra"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* title = new QLabel(QStringLiteral("Tovra Software"), this);
    QFont big = title->font();
    big.setPointSize(26);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    auto* credits = new QLabel(QStringLiteral("Clinic front desk and accounts\n"
                                              "Patients, appointments, invoices, expenses"),
                               this);
    credits->setAlignment(Qt::AlignCenter);

    link_->setObjectName(QStringLiteral("lbl_link"));
    link_->setAlignment(Qt::AlignCenter);
    link_->setCursor(Qt::PointingHandCursor);
    link_->setMouseTracking(true);
    link_->installEventFilter(this);
    StyleLink(link_, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addWidget(credits);
    layout->addWidget(link_);
    // The window is at least 420 by 220 and cannot be resized; it is then centred on the primary
    // screen's available area.
    setFixedSize(sizeHint().expandedTo(QSize(420, 220)));
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The key handling sees every key first, whichever child has the focus.
    qApp->installEventFilter(this);

    timer_->setObjectName(QStringLiteral("tmr_splash"));
    timer_->setSingleShot(true);
    timer_->setInterval(kShowMilliseconds);
    connect(timer_, &QTimer::timeout, this, &SplashWindow::finish);
    timer_->start();
}

void SplashWindow::finish()
{
    if (finished_)
        return;
    finished_ = true;
    timer_->stop();
    qApp->removeEventFilter(this);
    // The login screen is created before the splash closes. When no "frmlogin" screen is
    // registered, the program quits with code 0 instead.
    QWidget* login = CreateScreen(QStringLiteral("frmlogin"));
    close();
    if (!login) {
        platform().quit(0);
        return;
    }
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
}

void SplashWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc counts only before finish has run; every other key goes to QWidget's own handling.
    if (event->key() == Qt::Key_Escape && !finished_) {
        finished_ = true;
        timer_->stop();
        qApp->removeEventFilter(this);
        close();
        platform().quit(0);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event)
{
    // While the splash is visible, key presses aimed at any other object are handled here and
    // swallowed; the splash's own key presses reach keyPressEvent directly.
    if (event->type() == QEvent::KeyPress && watched != this && isVisible()) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    // Hovering turns the link red and leaving turns it back. Releasing a mouse button over it
    // opens the address, and the event still passes on.
    if (watched == link_) {
        if (event->type() == QEvent::Enter)
            StyleLink(link_, true);
        else if (event->type() == QEvent::Leave)
            StyleLink(link_, false);
        else if (event->type() == QEvent::MouseButtonRelease)
            platform().openUrl(QUrl(kWebAddress));
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tovra
