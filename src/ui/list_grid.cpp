#include "ui/list_grid.h"

#include <QHeaderView>

namespace tovra {
namespace {

constexpr int kTwipsPerPixel = 15;

}  // namespace

ListGrid::ListGrid(QWidget* parent) : QTableView(parent), model_(new PagedQueryModel(this))
{
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() < model_->recordCount())
            emit recordChosen(index.row());
    });
    connect(this, &QTableView::activated, this, [this](const QModelIndex& index) {
        if (index.row() < model_->recordCount())
            emit recordChosen(index.row());
    });
}

int ListGrid::currentRecord() const
{
    const int row = currentIndex().row();
    return row >= 0 && row < model_->recordCount() ? row : -1;
}

void ListGrid::setTwipWidths(const QString& widths)
{
    const QStringList parts = widths.split(u'|');
    for (int column = 0; column < parts.size() && column < model_->columnCount(); ++column) {
        const int pixels = parts[column].trimmed().toInt() / kTwipsPerPixel;
        setColumnHidden(column, pixels == 0);
        if (pixels > 0)
            setColumnWidth(column, pixels);
    }
}

}  // namespace tovra
