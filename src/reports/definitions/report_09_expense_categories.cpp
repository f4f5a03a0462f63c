#include "reports/report_catalogue.h"

#include <QHash>

namespace tovra {
namespace {

/// Puts every category under its parent, siblings in name order, indented by depth. The
/// tree is built from a map of parents, so no category is lost whatever the order of ids:
/// one whose parent is missing (deleted) starts a tree of its own, and so does the first
/// category of a loop of parents.
void ArrangeAsTree(std::vector<ReportRow>& rows)
{
    QHash<qint64, std::size_t> byId;
    for (std::size_t i = 0; i < rows.size(); ++i)
        byId.insert(rows[i].keys[0].toLongLong(), i);
    QHash<qint64, std::vector<std::size_t>> children;
    std::vector<std::size_t> roots;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const qint64 id = rows[i].keys[0].toLongLong();
        const qint64 parent = rows[i].keys[1].toLongLong();
        if (parent == id || !byId.contains(parent))
            roots.push_back(i);
        else
            children[parent].push_back(i);
    }

    std::vector<ReportRow> tree;
    tree.reserve(rows.size());
    std::vector<bool> placed(rows.size(), false);
    const auto placeSubtree = [&](std::size_t root) {
        std::vector<std::pair<std::size_t, int>> stack{{root, 0}};
        placed[root] = true;
        while (!stack.empty()) {
            const auto [row, depth] = stack.back();
            stack.pop_back();
            rows[row].indent = depth;
            tree.push_back(rows[row]);
            const std::vector<std::size_t>& below = children.value(rows[row].keys[0].toLongLong());
            for (auto child = below.rbegin(); child != below.rend(); ++child) {
                if (!placed[*child]) {
                    placed[*child] = true;
                    stack.push_back({*child, depth + 1});
                }
            }
        }
    };
    for (const std::size_t root : roots)
        placeSubtree(root);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!placed[i])
            placeSubtree(i);
    }
    rows = std::move(tree);
}

ReportDefinition ExpenseCategoriesReport()
{
    ReportDefinition report;
    report.sources = {
        {"expense_category", "expense_category", "c"},
        {"parent_category", "expense_category", "p"},
    };
    report.from = "expense_category c left join expense_category p on p.exp_catid = c.exp_parentid";
    report.condition = "c.exp_status = 1";
    report.orderBy = "c.exp_name, c.exp_catid";
    report.columns = {
        {"Category", "c.exp_name", ColumnFormat::Text, 2},
        {"Parent Category", "case when c.exp_parentid = 0 then 'ROOT LEVEL' else p.exp_name end",
         ColumnFormat::Text, 1.5},
    };
    report.keyExpressions = {"c.exp_catid", "c.exp_parentid"};
    report.arrange = ArrangeAsTree;
    return report;
}

}  // namespace
}  // namespace tovra

TOVRA_REGISTER_REPORT(9, tovra::ExpenseCategoriesReport)
