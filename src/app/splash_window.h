#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace tovra {

/// The start window: "Tovra Software" with the credits, shown for three seconds before the
/// login screen; Esc ends the program.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    static constexpr int kShowMilliseconds = 3000;

public slots:
    /// Closes the splash and opens the login screen (the timer's end).
    void finish();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer* timer_;
    QLabel* link_;
    bool finished_ = false;
};

}  // namespace tovra
