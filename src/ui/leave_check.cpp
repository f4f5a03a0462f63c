#include "ui/leave_check.h"

#include "ui/prompts.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace tovra {
namespace {

class LeaveCheck : public QObject {
public:
    LeaveCheck(QLineEdit* box, std::function<bool(const QString&)> passes, QString message)
        : QObject(box), box_(box), passes_(std::move(passes)), message_(std::move(message))
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        if (!passes_(box_->text())) {
            prompts().information(message_);
            box_->setFocus();
        }
        return false;
    }

private:
    QLineEdit* box_;
    std::function<bool(const QString&)> passes_;
    QString message_;
};

}  // namespace

void CheckOnLeave(QLineEdit* box, std::function<bool(const QString&)> passes, const QString& message)
{
    box->installEventFilter(new LeaveCheck(box, std::move(passes), message));
}

}  // namespace tovra
