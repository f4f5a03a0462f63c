/*
 * Drives the entry screen kit through OneBoxScreen, a one-box subclass, and checks three things:
 * the rule that enables Save and Edit by mode and required fields, that a throwing button handler
 * and a refusal reach the user through the recorded prompts, and that each listed registry name
 * builds an EntryScreen. OneBoxScreen reruns refreshButtons on every text change and exposes load,
 * refuse and setMode so a test can act as the screen's own code would.
 */
#include "app/screen_registry.h"
#include "data/db_error.h"
#include "support/clinic_test.h"
#include "ui/entry_screen.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace tovra;
using tovra::test::ClinicTest;

namespace {

/// The smallest entry screen: one required box, Save for "ADD", Edit for "EDIT", and a
/// button whose handler fails.
class OneBoxScreen : public EntryScreen {
public:
    OneBoxScreen() : EntryScreen(QStringLiteral("One Box"))
    {
        // At most five digits: the first test types "a1b22" and expects "122" to remain.
        box = textBox(QStringLiteral("txt_box"), {.maxLength = 5, .keys = KeyKind::Digits});
        on(box, &QLineEdit::textChanged, [this] { refreshButtons(); });
        save = button(QStringLiteral("cmd_save"), QStringLiteral("Save"), [] {});
        edit = button(QStringLiteral("cmd_modify"), QStringLiteral("Edit"), [] {});
        failing = button(QStringLiteral("cmd_fail"), QStringLiteral("Fail"),
                         [] { throw DbError(QStringLiteral("The disk is full")); });
        // Save belongs to the first mode and Edit to Edit mode; the tests expect each enabled only
        // in its own mode and only while fieldsComplete holds.
        setModeButtons({save}, {edit});
        auto* layout = new QVBoxLayout;
        for (QWidget* control : {static_cast<QWidget*>(box), static_cast<QWidget*>(save),
                                 static_cast<QWidget*>(edit), static_cast<QWidget*>(failing)})
            layout->addWidget(control);
        setScreenLayout(layout);
        // Without this, Save would not start disabled, which the first test checks before anything
        // is typed.
        disableModeButtons();
    }

    bool fieldsComplete() const override { return !box->text().isEmpty(); }

    /// Fills the box as the screen itself does when it loads a record.
    void load(const QString& text)
    {
        {
            // Inside the Loading scope the test expects the button rule not to run, so
            // ruleRanWhileLoading records false; the refresh after the scope applies the rule
            // once.
            const Loading loading(*this);
            setMode(Mode::Edit);
            box->setText(text);
            ruleRanWhileLoading = edit->isEnabled();
        }
        refreshButtons();
    }

    using EntryScreen::refuse;
    using EntryScreen::setMode;

    QLineEdit* box;
    QPushButton* save;
    QPushButton* edit;
    QPushButton* failing;
    bool ruleRanWhileLoading = false;
};

class EntryScreenTest : public ClinicTest {};

TEST_F(EntryScreenTest, TheButtonRuleFollowsTheModeAndTheRequiredFields)
{
    OneBoxScreen screen;
    EXPECT_FALSE(screen.save->isEnabled());
    QTest::keyClicks(screen.box, "a1b22");  // the box takes digits only, five at most
    EXPECT_EQ(screen.box->text(), "122");
    EXPECT_TRUE(screen.save->isEnabled());
    EXPECT_FALSE(screen.edit->isEnabled());

    screen.load("7");
    EXPECT_FALSE(screen.ruleRanWhileLoading);
    EXPECT_FALSE(screen.save->isEnabled());
    EXPECT_TRUE(screen.edit->isEnabled());

    screen.box->clear();
    EXPECT_FALSE(screen.save->isEnabled());
    EXPECT_FALSE(screen.edit->isEnabled());
}

TEST_F(EntryScreenTest, AFailingHandlerShowsItsErrorAndARefusalFocusesTheField)
{
    OneBoxScreen screen;
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    QTest::mouseClick(screen.failing, Qt::LeftButton);
    EXPECT_EQ(prompts().lastMessage(), "The disk is full");

    // Focus is moved away first, so the box can only regain it through refuse.
    screen.failing->setFocus();
    EXPECT_FALSE(OneBoxScreen::refuse(screen.box, "Type the box"));
    EXPECT_EQ(prompts().lastMessage(), "Type the box");
    EXPECT_EQ(QApplication::focusWidget(), screen.box);
}

TEST_F(EntryScreenTest, EveryEntryScreenIsBuiltOnTheKit)
{
    const char* const entryScreens[] = {
        "frm_patient_registration", "setup",         "frmrights",      "frm_Departments",
        "frm_Diseases",             "frm_employees", "frm_treatments", "frm_insurance",
        "frm_Insprice",             "frm_expense_category",
    };
    for (const char* name : entryScreens) {
        // The unique_ptr deletes each built screen before the next name is tried.
        const std::unique_ptr<QWidget> screen(CreateScreen(QString::fromLatin1(name)));
        ASSERT_NE(screen, nullptr) << name;
        EXPECT_NE(qobject_cast<EntryScreen*>(screen.get()), nullptr) << name << " is not an EntryScreen";
    }
}

}  // namespace
