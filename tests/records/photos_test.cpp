// The treatment photos: the photo screen as a receptionist stores, edits and deletes
// photos, and the thumbnail viewer's pages.

#include "support/engines.h"
#include "support/screen_test.h"

#include "app/home_folder.h"
#include "data/db_connection.h"
#include "patients/photos/photo_thumbnail.h"
#include "patients/photos/photo_viewer.h"
#include "ui/patient_picker.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace tovra::test {
namespace {

// Each test runs once per database engine (the class derives from OnBothEngines and is registered
// by TOVRA_ON_BOTH_ENGINES below). Each test starts with one doctor, her patient Mary, and the
// photo entry screen open. Rows written straight into the tables after that are only listed once a
// test calls Open again.
class PhotosTest : public OnBothEngines<ScreenTest> {
protected:
    void SetUp() override
    {
        // The base set-up comes before anything here, because the employee, the patient and the
        // screen below are added through it.
        ScreenTest::SetUp();
        const qint64 doctor = AddEmployee(QStringLiteral("Anna"), QStringLiteral("Smith"), 1);
        // Mary's id is kept so that rows written straight into rxphotos can name her as the
        // patient.
        mary_ = AddPatient(QStringLiteral("Mary"), QStringLiteral("O'Hara"), QStringLiteral("00001"),
                           QStringLiteral("0871"), doctor);
        Open(QStringLiteral("frm_photoentry"));
    }

    /// A picture file of that size outside the photo folder.
    QString Picture(const QString& name, QSize size = {40, 30}) const
    {
        // The picture is a real image filled with one colour, so uploading it passes the check
        // that refuses files which are not pictures.
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // The file is made in pictures_, which is outside the images folder, so an upload has to
        // copy it into that folder.
        const QString path = QDir(pictures_.path()).filePath(name);
        // EXPECT rather than ASSERT, because gtest allows ASSERT only in functions that return
        // void.
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // This is the path a stored photo's file has in the images folder. The tests use it to check
    // that a file was copied in or removed.
    static QString InImages(const QString& name) { return QDir(ImagesFolder()).filePath(name); }

    void PickMary() const
    {
        // The search text is lower case and keeps the apostrophe. The test relies on it finding
        // "O'Hara" as the grid's first row.
        Type("txt_Patient", "o'hara");
        ClickRow("grd_Patient", 0);
    }

    void Upload(const QString& path)
    {
        // The path answer is queued before the click, because the upload button asks for its file
        // through the prompts.
        prompts().answerPath(path);
        Click("cmd_Upload");
    }

    /// Photo rows written straight into the table, each naming its file.
    void AddPhotoRows(int count, const QString& missingName = {}) const
    {
        // Numbers start at 1, so row n has photonum n and file pn.png. Odd numbers get a landscape
        // 60x40 picture and even numbers a portrait 40x60 one: p1 is 60x40 and p2 is 40x60.
        for (int n = 1; n <= count; ++n) {
            const QString name = QStringLiteral("p%1.png").arg(n);
            // The row named missingName still goes into the table, but its file is never copied,
            // which leaves a row whose file is absent.
            if (name != missingName)
                QFile::copy(Picture(name, n % 2 ? QSize(60, 40) : QSize(40, 60)), InImages(name));
            DbConnection::exec("insert into rxphotos(patientId, Photo_dt, Notes, photopath, photonum) "
                               "values(?, '2024-03-05', ?, ?, ?)",
                               {mary_, QStringLiteral("note %1").arg(n), name, n});
        }
    }

    PhotoViewer* ViewPhotos()
    {
        // The viewer works from the row selected in the photo grid, so a row is picked first.
        ClickRow("grd_PatientPhoto", 0);
        Click("cmd_ViewPhoto");
        // The viewer is looked up by its object name under the screen. This is null when clicking
        // View opened none.
        auto* viewer = screen()->findChild<PhotoViewer*>("frmphotos");
        if (viewer) {
            // Thumbnails still to load are counted by pendingThumbnails. Waiting up to 5000 ms for
            // that count to reach zero keeps the checks from reading cells that are still half
            // filled.
            EXPECT_TRUE(QTest::qWaitFor([viewer] { return viewer->pendingThumbnails() == 0; }, 5000));
        }
        return viewer;
    }

    static QLabel* Cell(PhotoViewer* viewer, const char* kind, int k)
    {
        // Cells are labels named kind_k, with k counted from 0. For example, Cell(viewer,
        // "Imgpreview", 4) is the label "Imgpreview_4", the fifth cell on the page.
        return Child<QLabel>(viewer, QStringLiteral("%1_%2").arg(QLatin1String(kind)).arg(k));
    }

    QTemporaryDir pictures_;
    qint64 mary_ = 0;
};
TOVRA_ON_BOTH_ENGINES(PhotosTest);

TEST_P(PhotosTest, PhotoIsStoredEditedWithAnotherFileAndDeleted)
{
    // Upload stays disabled until a patient is picked, and Save stays disabled until a picture is
    // uploaded.
    EXPECT_FALSE(Enabled("cmd_Upload"));
    PickMary();
    EXPECT_TRUE(Enabled("cmd_Upload"));
    EXPECT_FALSE(Enabled("cmd_Save"));
    Upload(Picture("knee.png"));
    Type("txt_Notes", "Dr's note, day one and more");
    Click("cmd_Save");

    EXPECT_EQ(prompts().lastMessage(), "Stored Successfully!!!");
    // The note is cut to its first 20 characters: "Dr's note, day one and more" is stored as "Dr's
    // note, day one a". The apostrophe is kept, and the first photo gets number 1.
    EXPECT_EQ(Scalar("select Notes || '|' || photopath || '|' || photonum from rxphotos").toString(),
              "Dr's note, day one a|knee.png|1");
    EXPECT_TRUE(QFile::exists(InImages("knee.png")));

    // A second photo of the same name gets a file of its own and the next number.
    PickMary();
    Upload(Picture("knee.png"));
    Click("cmd_Save");
    // The new upload has the same name as a file already in the folder, so it is stored as
    // knee-2.png instead of overwriting knee.png.
    EXPECT_EQ(Scalar("select photopath || '|' || photonum from rxphotos where photonum = 2").toString(),
              "knee-2.png|2");

    ClickRow("grd_PatientPhoto", 0);  // number 2 comes first
    // Picking a stored photo locks the patient box and switches to editing through Modify.
    EXPECT_FALSE(Enabled("txt_Patient"));
    EXPECT_TRUE(Enabled("cmd_Modify"));
    Upload(Picture("ankle.png"));
    Click("cmd_Modify");
    EXPECT_EQ(prompts().lastMessage(), "Edited Successfully!!!");
    EXPECT_EQ(Scalar("select photopath from rxphotos where photonum = 2").toString(), "ankle.png");
    // Replacing the picture of a row removes the file it named before, unless another row or the
    // patient file still names it (see the next test).
    EXPECT_FALSE(QFile::exists(InImages("knee-2.png")));
    EXPECT_TRUE(QFile::exists(InImages("ankle.png")));

    ClickRow("grd_PatientPhoto", 0);
    Type("txt_Notes", "same file");
    Click("cmd_Modify");
    // A Modify that only changes the note keeps the row's existing file.
    EXPECT_TRUE(QFile::exists(InImages("ankle.png")));

    ClickRow("grd_PatientPhoto", 0);
    Click("cmd_Delete");
    EXPECT_EQ(prompts().lastMessage(), "Deleted Successfully!!!");
    // One row stays: photo number 1, which still names knee.png.
    EXPECT_EQ(Count("rxphotos"), 1);
    EXPECT_FALSE(QFile::exists(InImages("ankle.png")));
}

TEST_P(PhotosTest, FileStaysWhileAnotherRowNamesIt)
{
    QFile::copy(Picture("shared.png"), InImages("shared.png"));
    QFile::copy(Picture("profile.png"), InImages("profile.png"));
    // Rows 1 and 2 share one file. Row 3 names the file that is also the patient's own picture.
    for (const auto& [name, number] : {std::pair{"shared.png", 1}, {"shared.png", 2}, {"profile.png", 3}})
        DbConnection::exec("insert into rxphotos(patientId, Photo_dt, Notes, photopath, photonum) "
                           "values(?, '2024-03-05', '', ?, ?)",
                           {mary_, QString::fromLatin1(name), number});
    DbConnection::exec("update patient_details set patient_image = 'profile.png' where patientid = ?", {mary_});
    // The screen is opened again so its grid lists the rows written straight into the table.
    Open(QStringLiteral("frm_photoentry"));

    const auto deleteNumber = [this](int number) {
        // The row is found by the value in its "No #" column, not by its place in the grid, since
        // deleting rows changes their places.
        ClickRow("grd_PatientPhoto", GridRow("grd_PatientPhoto", "No #", QString::number(number)));
        Click("cmd_Delete");
    };
    deleteNumber(3);
    EXPECT_TRUE(QFile::exists(InImages("profile.png")));  // the patient file's photo
    deleteNumber(2);
    EXPECT_TRUE(QFile::exists(InImages("shared.png")));
    deleteNumber(1);
    // Only when the last row naming the file is deleted does the file go.
    EXPECT_FALSE(QFile::exists(InImages("shared.png")));
}

TEST_P(PhotosTest, AFileThatIsNoPictureIsRefusedAtUpload)
{
    PickMary();
    // The file has a picture's extension but holds plain text. The upload must refuse it by its
    // content.
    const QString fake = QDir(pictures_.path()).filePath("fake.jpg");
    QFile file(fake);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    Upload(fake);
    EXPECT_EQ(prompts().lastMessage(), "Select a image file!!!");
    EXPECT_FALSE(Enabled("cmd_Save"));
}

TEST_P(PhotosTest, EditOfAPhotoDeletedMeanwhileWritesNothingAndLeavesNoCopy)
{
    AddPhotoRows(1);
    Open(QStringLiteral("frm_photoentry"));
    ClickRow("grd_PatientPhoto", 0);
    Upload(Picture("new.png"));
    // The row is deleted after it was picked and a new file uploaded, but before Modify is
    // clicked.
    DbConnection::exec("delete from rxphotos");
    Click("cmd_Modify");
    EXPECT_EQ(prompts().lastMessage(), kDeletedMeanwhile);
    // The refused edit leaves no copy of the new file in the images folder.
    EXPECT_FALSE(QFile::exists(InImages("new.png")));
}

TEST_P(PhotosTest, SearchListsThePickedPatientsPhotosHighestNumberFirst)
{
    AddPhotoRows(3);
    // John has his own photo, so the search must leave it out when Mary is picked.
    const qint64 other = AddPatient(QStringLiteral("John"), QStringLiteral("Lee"), QStringLiteral("00002"),
                                    QStringLiteral("0999"), 0);
    DbConnection::exec("insert into rxphotos(patientId, Photo_dt, Notes, photopath, photonum) "
                       "values(?, '2024-03-05', 'john', 'j.png', 1)", {other});
    Open(QStringLiteral("frm_photoentry"));
    Type("txt_s_Patient", "o'h");
    ClickRow("grd_s_Patient", 0);
    Click("cmd_Search");
    // Mary's photos are listed from the highest number down.
    EXPECT_EQ(GridColumn("grd_PatientPhoto", "No #"), (QStringList{"3", "2", "1"}));
    // No patient row is clicked after typing "099". The test expects the typed text alone to bring
    // up only John's photo.
    Type("txt_s_Patient", "099");
    Click("cmd_Search");
    EXPECT_EQ(GridColumn("grd_PatientPhoto", "Notes"), QStringList{"john"});
}

TEST_P(PhotosTest, ViewerPagesTwelveThumbnailsWithAPlaceholderForAMissingFile)
{
    // This makes 13 rows, with p5.png's file left out.
    AddPhotoRows(13, QStringLiteral("p5.png"));
    Open(QStringLiteral("frm_photoentry"));
    PhotoViewer* viewer = ViewPhotos();
    ASSERT_NE(viewer, nullptr);
    // Twelve cells per page, so 13 photos take 2 pages. On the first page only the next button
    // (Command1) is shown, and the previous button (Command2) is hidden.
    EXPECT_EQ(viewer->pages(), 2);
    EXPECT_TRUE(Child<QPushButton>(viewer, "Command1")->isVisible());
    EXPECT_FALSE(Child<QPushButton>(viewer, "Command2")->isVisible());
    // The viewer lists photos from number 1 up: cell k shows photo k+1. Cell 0 holds p1 at 60x40
    // and gets the landscape box 96x80. Cell 1 holds p2 at 40x60 and gets 80x96.
    EXPECT_EQ(Cell(viewer, "Imgpreview", 0)->pixmap().size(), QSize(96, 80));
    EXPECT_EQ(Cell(viewer, "Imgpreview", 1)->pixmap().size(), QSize(80, 96));
    // Cell 4 is photo 5, whose file is missing. It shows placeholder text, but its note is still
    // shown.
    EXPECT_EQ(Cell(viewer, "Imgpreview", 4)->text(), "No picture");
    EXPECT_EQ(Cell(viewer, "lbldate", 4)->text(), "note 5");
    EXPECT_EQ(Cell(viewer, "lblno", 11)->text(), "12");

    QTest::mouseClick(Child<QPushButton>(viewer, "Command1"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([viewer] { return viewer->pendingThumbnails() == 0; }, 5000));
    EXPECT_EQ(viewer->page(), 2);
    EXPECT_EQ(Cell(viewer, "lblno", 0)->text(), "13");
    EXPECT_FALSE(Cell(viewer, "Imgpreview", 0)->pixmap().isNull());
    // The second page holds only photo 13. The remaining cells are emptied of both number and
    // picture.
    EXPECT_TRUE(Cell(viewer, "lblno", 1)->text().isEmpty());
    EXPECT_TRUE(Cell(viewer, "Imgpreview", 1)->pixmap().isNull());
    QTest::mouseClick(Child<QPushButton>(viewer, "Command1"), Qt::LeftButton);
    // Next on the last page leaves the viewer on that page.
    EXPECT_EQ(viewer->page(), 2);

    // A click on a thumbnail shows the photo in full with its note.
    QTest::mouseClick(Cell(viewer, "Imgpreview", 0), Qt::LeftButton);
    auto* preview = viewer->findChild<QWidget*>("frmpreview");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(Child<QLabel>(preview, "lblnotes")->text(), "note 13");
    // The preview shows the picture at its own size: photo 13 is odd-numbered, so it is 60x40.
    EXPECT_EQ(Child<QLabel>(preview, "Picture1")->pixmap().size(), QSize(60, 40));
}

TEST_P(PhotosTest, ViewerPagesStayWithinTheirRange)
{
    AddPhotoRows(25);
    Open(QStringLiteral("frm_photoentry"));
    PhotoViewer* viewer = ViewPhotos();
    ASSERT_NE(viewer, nullptr);
    // 25 photos fill pages of 12, 12 and 1, so there are 3 pages.
    EXPECT_EQ(viewer->pages(), 3);
    auto* next = Child<QPushButton>(viewer, "Command1");
    auto* previous = Child<QPushButton>(viewer, "Command2");
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(next, Qt::LeftButton);
    // Three clicks on next from page 1 stop at page 3 instead of going past it. Page 3's first
    // cell is photo 25.
    EXPECT_EQ(viewer->page(), 3);
    EXPECT_EQ(Cell(viewer, "lblno", 0)->text(), "25");
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(previous, Qt::LeftButton);
    // Three clicks on previous from page 3 stop at page 1.
    EXPECT_EQ(viewer->page(), 1);
}

TEST_P(PhotosTest, PatientWithoutPhotosGetsNoViewer)
{
    AddPhotoRows(1);
    Open(QStringLiteral("frm_photoentry"));
    ClickRow("grd_PatientPhoto", 0);
    // The photos are deleted after the row is picked, so View finds none.
    DbConnection::exec("delete from rxphotos");
    Click("cmd_ViewPhoto");
    ASSERT_FALSE(prompts().shown().isEmpty());
    EXPECT_EQ(prompts().shown().last().text, "No Photos to View");
    EXPECT_EQ(prompts().shown().last().title, "Photos Preview");
    // No viewer is created, only the message.
    EXPECT_EQ(screen()->findChild<PhotoViewer*>("frmphotos"), nullptr);
}

TEST(PhotoThumbnail, BoxFollowsTheShapeOfThePicture)
{
    // The box follows the picture's shape, not its size. A landscape picture gets 96x80, a
    // portrait one 80x96 and a square one 96x96. So both 4000x3000 and 60x40 give 96x80.
    EXPECT_EQ(ThumbnailSize({4000, 3000}), QSize(96, 80));
    EXPECT_EQ(ThumbnailSize({3000, 4000}), QSize(80, 96));
    EXPECT_EQ(ThumbnailSize({500, 500}), QSize(96, 96));
    // A file that cannot be read gives a null thumbnail instead of an error.
    EXPECT_TRUE(MakeThumbnail(QStringLiteral("/no/such/file.png")).isNull());
}

}  // namespace
}  // namespace tovra::test
