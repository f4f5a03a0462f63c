/*
 * Builds the About dialog, registered as the screen frmAbout: logo, enlarged title, version from
 * kVersion, a short description, a clickable web link and an OK button, centred in one column at a
 * fixed size.
 */
#include "app/main_window_about.h"

#include "app/main_window_menus.h"
#include "app/screen_registry.h"
#include "app/version.h"
#include "ui/platform.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tovra {
namespace {

const QString kWebAddress = QStringLiteral("https://tovra.example.org");

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tovra Software"));

    auto* logo = new QLabel(this);
    logo->setPixmap(NamedIcon(QStringLiteral("tovra")).pixmap(48, 48));
    auto* title = new QLabel(QStringLiteral("Tovra Software"), this);
    QFont big = title->font();
    // The title is 8 points larger than the label's default font, so a 9 pt default becomes 17 pt.
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    title->setFont(big);
    auto* version = new QLabel(QStringLiteral("Version %1").arg(QLatin1String(kVersion)), this);
    version->setObjectName(QStringLiteral("lbl_version"));
    auto* credits = new QLabel(QStringLiteral("Front desk and accounts for a small clinic:\n"
                                              "patients, appointments, invoices and expenses."),
                               this);
    credits->setAlignment(Qt::AlignCenter);
    // The address fills both %1 places, as link target and as visible text; activating the link
    // hands it to platform().openUrl.
    auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(kWebAddress), this);
    link->setObjectName(QStringLiteral("lbl_link"));
    connect(link, &QLabel::linkActivated, this, [](const QString& address) {
        platform().openUrl(QUrl(address));
    });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmd_ok"));
    // As the default button, OK accepts the dialog on Enter.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 20);
    layout->setSpacing(10);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(version, 0, Qt::AlignHCenter);
    layout->addWidget(credits, 0, Qt::AlignHCenter);
    layout->addWidget(link, 0, Qt::AlignHCenter);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // Fixed to the layout's preferred size once every widget is added, so the dialog cannot be
    // resized.
    setFixedSize(sizeHint());
}

TOVRA_REGISTER_SCREEN(frmAbout, AboutDialog)

}  // namespace tovra
