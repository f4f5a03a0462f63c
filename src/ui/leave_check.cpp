#include "ui/leave_check.h"

#include "ui/prompts.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace tovra {
namespace {

/// Set while a box takes the focus back. The box it takes it from was not really left, so
/// it is not checked: two boxes that both fail could otherwise pull the focus to and fro.
bool takingFocusBack = false;

class LeaveCheck : public QObject {
public:
    LeaveCheck(QLineEdit* box, std::function<bool(const QString&)> passes, QString message)
        : QObject(box), box_(box), passes_(std::move(passes)), message_(std::move(message))
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::FocusOut || takingFocusBack)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        if (!passes_(box_->text())) {
            prompts().information(message_);
            const QScopedValueRollback focusing(takingFocusBack, true);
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
