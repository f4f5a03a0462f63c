/*
 * Tests SetReadingTabOrder and PressDefaultOnEnter. SetReadingTabOrder must make Tab follow the
 * layout rather than creation order. PressDefaultOnEnter must click the default button only on
 * Enter in the last visible field while the button is enabled. TabFrom reads the resulting order
 * by walking the focus chain.
 */
#include "ui/screen_keys.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using tovra::PressDefaultOnEnter;
using tovra::SetReadingTabOrder;

QLineEdit* Box(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

/// The names of the widgets Tab visits from `first` on, `count` of them.
QStringList TabFrom(QWidget* first, int count)
{
    QStringList names;
    QWidget* widget = first;
    for (int i = 0; i < count; ++i) {
        names << widget->objectName();
        // Steps along the focus chain, skipping widgets Tab does not stop on; the first name is
        // taken as given.
        widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus))
            widget = widget->nextInFocusChain();
    }
    return names;
}

TEST(ScreenKeys, TabReadsTheLayoutBlockByBlockAndAGridInTheOrderItsFieldsWereMade)
{
    QWidget screen;
    // Made out of place: the list is laid out after the fields.
    auto* list = new QListWidget(&screen);
    list->setObjectName("list");
    // A grid filled column by column: the left column's fields were made first.
    QLineEdit* title = Box("title", &screen);
    QLineEdit* first = Box("first", &screen);
    QLineEdit* designation = Box("designation", &screen);
    QLineEdit* degree = Box("degree", &screen);
    // Created before save yet expected after it, because the frame comes later in the layout.
    auto* frame = new QGroupBox("Search", &screen);
    auto* save = new QPushButton("Save", &screen);
    save->setObjectName("save");
    QLineEdit* searchName = Box("searchName", frame);

    auto* fields = new QGridLayout;
    // Placed row by row, yet Tab must give title, first, designation, degree, the order the fields
    // were created in.
    fields->addWidget(title, 0, 1);
    fields->addWidget(designation, 0, 3);
    fields->addWidget(first, 1, 1);
    fields->addWidget(degree, 1, 3);
    auto* upper = new QHBoxLayout;
    upper->addLayout(fields);
    upper->addWidget(list);
    (new QVBoxLayout(frame))->addWidget(searchName);
    auto* layout = new QVBoxLayout(&screen);
    layout->addLayout(upper);
    layout->addWidget(save);
    layout->addWidget(frame);

    SetReadingTabOrder(&screen);
    // Only widgets Tab stops on are listed, so the frame itself does not appear.
    EXPECT_EQ(TabFrom(title, 7), (QStringList{"title", "first", "designation", "degree", "list",
                                              "save", "searchName"}));
}

// One Enter scenario: the field pressed in, whether Save is enabled and city visible, and whether
// one click is expected.
struct EnterCase {
    const char* what;
    const char* field;  ///< where Enter is pressed
    bool saveEnabled;
    bool cityShown;
    bool pressed;
};

void PrintTo(const EnterCase& c, std::ostream* out)
{
    *out << c.what;
}

class EnterPressesDefault : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnterPressesDefault, OnlyInTheLastFieldThatCanBeUsed)
{
    const EnterCase& c = GetParam();
    QWidget screen;
    QLineEdit* name = Box("name", &screen);
    QLineEdit* city = Box("city", &screen);
    auto* save = new QPushButton("Save", &screen);
    save->setDefault(true);
    auto* layout = new QVBoxLayout(&screen);
    layout->addWidget(name);
    layout->addWidget(city);
    layout->addWidget(save);
    PressDefaultOnEnter(&screen);
    // Were the handler installed twice, the last-field case would count two clicks and fail.
    PressDefaultOnEnter(&screen);  // a second call adds nothing
    screen.show();
    // Set after the screen is shown and prepared, so the rule must be applied when Enter is
    // pressed, not when prepared.
    save->setEnabled(c.saveEnabled);
    city->setVisible(c.cityShown);
    QSignalSpy clicks(save, &QPushButton::clicked);

    QTest::keyClick(screen.findChild<QLineEdit*>(c.field), Qt::Key_Return);
    EXPECT_EQ(clicks.count(), c.pressed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    ScreenKeys, EnterPressesDefault,
    ::testing::Values(EnterCase{"last field", "city", true, true, true},
                      EnterCase{"an earlier field", "name", true, true, false},
                      EnterCase{"button disabled", "city", false, true, false},
                      EnterCase{"the last field hidden", "name", true, false, true}),
    [](const auto& info) {
        // gtest test names cannot hold spaces, so they become underscores.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}  // namespace
