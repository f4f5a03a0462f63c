#include "ui/screen_fit.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace tovra {
namespace {

/// The widest a list grows for its entries: a quarter of the common 1366 pixel desk
/// screen. A longer entry scrolls.
constexpr int kWidestList = 340;
/// Marks a screen whose rows of fields were already set at the left.
constexpr char kGrown[] = "tovraGrown";
/// Marks a list that already keeps its entries whole.
constexpr char kKept[] = "tovraEntriesWhole";

/// Keeps a list or tree at least as wide as its entries (up to kWidestList). Entries come
/// one at a time as a list fills: the width is worked out once the burst is over.
class EntryWidthKeeper : public QObject {
public:
    explicit EntryWidthKeeper(QAbstractItemView* view) : QObject(view), view_(view)
    {
        QAbstractItemModel* model = view->model();
        connect(model, &QAbstractItemModel::modelReset, this, &EntryWidthKeeper::schedule);
        connect(model, &QAbstractItemModel::layoutChanged, this, &EntryWidthKeeper::schedule);
        connect(model, &QAbstractItemModel::rowsInserted, this, &EntryWidthKeeper::schedule);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &EntryWidthKeeper::schedule);
        connect(model, &QAbstractItemModel::dataChanged, this, &EntryWidthKeeper::schedule);
        if (auto* tree = qobject_cast<QTreeView*>(view)) {
            // Columns as wide as their entries; the tree scrolls sideways rather than cut one.
            tree->header()->setStretchLastSection(false);
            tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
            connect(tree->header(), &QHeaderView::sectionResized, this, &EntryWidthKeeper::schedule);
        }
        fit();
    }

private:
    void schedule()
    {
        if (pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            fit();
        });
    }

    void fit()
    {
        auto* tree = qobject_cast<QTreeView*>(view_);
        const int entries = tree ? tree->header()->length() : view_->sizeHintForColumn(0);
        const int around = view_->frameWidth() * 2 + view_->verticalScrollBar()->sizeHint().width();
        view_->setMinimumWidth(std::min(std::max(entries, 0) + around, kWidestList));
    }

    QAbstractItemView* view_;
    bool pending_ = false;
};

/// The list of a drop-down belongs to the drop-down, which sizes it itself.
bool InsideDropDown(const QWidget* widget, const QWidget* screen)
{
    for (const QWidget* w = widget->parentWidget(); w && w != screen; w = w->parentWidget()) {
        if (qobject_cast<const QComboBox*>(w))
            return true;
    }
    return false;
}

}  // namespace

void CoverScreen(QWidget* window)
{
    window->resize(window->screen()->availableGeometry().size());
}

void LetScreenGrow(QWidget* screen)
{
    // Zero minimum sizes count as "none set", so the layout's minimum takes over.
    screen->setMinimumSize(0, 0);
    screen->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QLayout* layout = screen->layout();
    if (!layout)
        return;
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    // Rows of fields keep the width they ask for, at the left; a stretch beside them takes
    // the spare width, which only lists and grids use.
    auto* rows = qobject_cast<QBoxLayout*>(layout);
    if (!rows || rows->direction() != QBoxLayout::TopToBottom || screen->property(kGrown).toBool())
        return;
    screen->setProperty(kGrown, true);
    for (int i = 0; i < rows->count(); ++i) {
        QLayoutItem* item = rows->itemAt(i);
        if ((item->expandingDirections() & Qt::Vertical) || item->spacerItem() || item->alignment())
            continue;
        const int stretch = rows->stretch(i);
        QLayoutItem* fields = rows->takeAt(i);
        auto* row = new QHBoxLayout;
        if (QLayout* inner = fields->layout())
            row->addLayout(inner);
        else
            row->addItem(fields);
        row->addStretch(1);
        rows->insertLayout(i, row, stretch);
    }
}

bool ScreenTakesRoom(const QWidget* screen)
{
    const QLayout* layout = screen->layout();
    return layout && (layout->expandingDirections() & Qt::Vertical);
}

void KeepEntriesWhole(QWidget* screen)
{
    for (QAbstractItemView* view : screen->findChildren<QAbstractItemView*>()) {
        const bool listOrTree = qobject_cast<QListView*>(view) || qobject_cast<QTreeView*>(view);
        if (listOrTree && view->model() && !InsideDropDown(view, screen) && !view->property(kKept).toBool()) {
            view->setProperty(kKept, true);
            new EntryWidthKeeper(view);
        }
    }
}

}  // namespace tovra
