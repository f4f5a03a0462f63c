/*
 * Tests patient photos on the patient screen. It checks which file names count as pictures and how
 * an uploaded picture is copied into the images folder under a name that does not clash. It also
 * checks that stored names resolve only inside that folder. The rest covers a missing photo, a
 * cleared photo and a failed save, and what each leaves in the database and the folder. PhotoTest
 * makes one-colour pictures in temporary folders and drives the screen through queued prompt
 * answers, typing and clicks.
 */
#include "patient_screen_fixture.h"

#include "app/home_folder.h"
#include "data/db_connection.h"
#include "patients/patient_photo.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

using namespace tovra;
using namespace tovra::test;

namespace {

class PhotoTest : public PatientScreenTest {
protected:
    /// A picture file of one colour, made in its own folder.
    QString MakePicture(const QString& name, Qt::GlobalColor colour, const char* format = "JPG")
    {
        // Each picture gets its own temporary folder so two files can share a name. folders_ keeps
        // the folders, and so the files, alive until the fixture is destroyed.
        auto folder = std::make_unique<QTemporaryDir>();
        const QString path = folder->filePath(name);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(path, format));
        folders_.push_back(std::move(folder));
        return path;
    }

    void RegisterWithPhoto(const QString& first, const QString& picture)
    {
        EnterRequired(first, "Pictured", "1");
        // The queued path answers the file dialog that cmd_upload opens. The photo is then saved
        // with the new patient.
        prompts().answerPath(picture);
        Click("cmd_upload");
        Click("cmd_Save");
        ASSERT_EQ(prompts().lastMessage(), "Stored successfully!!!");
    }

    static QString StoredPhoto(const QString& first)
    {
        return Scalar("select patient_image from patient_details where patient_firstname = ?", {first}).toString();
    }

    static QStringList PhotoFolder() { return QDir(ImagesFolder()).entryList(QDir::Files); }

private:
    // Owns every folder MakePicture created; they are deleted with the fixture.
    std::vector<std::unique_ptr<QTemporaryDir>> folders_;
};

TEST_F(PhotoTest, RecognisesPicturesBySuffixInAnyCase)
{
    // Matching ignores case and takes only the last path segment. "photo.jpg.exe", a bare "jpg"
    // and a folder named pictures.jpg are not pictures.
    for (const char* picture : {"a.jpg", "B.JPG", "c.Gif", "/x/y/d.png", "e.jpeg", "f.bmp"})
        EXPECT_TRUE(IsPictureFile(picture)) << picture;
    for (const char* other : {"notes.txt", "jpg", "photo.jpg.exe", "/pictures.jpg/readme"})
        EXPECT_FALSE(IsPictureFile(other)) << other;
}

TEST_F(PhotoTest, KeepsTwoPhotosOfTheSameNameApart)
{
    OpenScreen();
    // Both files are named Photo.JpG but sit in different folders. The second copy becomes
    // Photo-2.JpG with the suffix case kept, and the pixel colours show each copy holds its own
    // picture.
    const QString red = MakePicture("Photo.JpG", Qt::red);
    const QString blue = MakePicture("Photo.JpG", Qt::blue);
    RegisterWithPhoto("Red", red);
    RegisterWithPhoto("Blue", blue);

    EXPECT_EQ(StoredPhoto("Red"), "Photo.JpG");
    EXPECT_EQ(StoredPhoto("Blue"), "Photo-2.JpG");
    EXPECT_GT(QImage(PhotoPath("Photo.JpG")).pixelColor(5, 5).red(), 200);
    EXPECT_GT(QImage(PhotoPath("Photo-2.JpG")).pixelColor(5, 5).blue(), 200);
}

TEST_F(PhotoTest, RefusesAFileThatIsNoPicture)
{
    OpenScreen();
    QTemporaryDir folder;
    const QString notes = folder.filePath("notes.txt");
    // An empty file; its .txt suffix alone gets it refused.
    QFile(notes).open(QIODevice::WriteOnly);
    EnterRequired("No", "Picture", "1");
    prompts().answerPath(notes);
    Click("cmd_upload");
    EXPECT_EQ(prompts().lastMessage(), "Select a image file!!!");
    // Saving after the refusal stores no photo name and copies nothing into the folder.
    Click("cmd_Save");
    EXPECT_EQ(StoredPhoto("No"), "");
    EXPECT_TRUE(PhotoFolder().isEmpty());
}

TEST_F(PhotoTest, AMissingPhotoStillLoadsTheRestOfThePatient)
{
    const qint64 id = AddPatient("Lost", "Photo", "00001", "1", kDoctorBaker);
    // The stored photo name points at a file that does not exist. Loading reports this but still
    // fills the form, and Modify keeps the disease row and the stored name.
    DbConnection::exec("update patient_details set patient_image = 'gone.jpg' where patientid = ?", {id});
    DbConnection::exec("insert into patient_diseases(patientid, diseaseid) values(?, ?)", {id, kDiabetes});
    OpenScreen();
    ClickRow("grd_Patient", 0);

    EXPECT_TRUE(prompts().lastMessage().startsWith("The photo gone.jpg cannot be shown"));
    EXPECT_EQ(Control<QLineEdit>("txt_FirstName")->text(), "Lost");
    Type("txt_City", "Galway");
    Click("cmd_Modify");
    EXPECT_EQ(prompts().lastMessage(), "Edited successfully!!!");
    EXPECT_EQ(Scalar("select diseaseid from patient_diseases where patientid = ?", {id}).toLongLong(), kDiabetes);
    EXPECT_EQ(StoredPhoto("Lost"), "gone.jpg");
}

TEST_F(PhotoTest, AStoredNameNeverLeadsOutsideThePhotoFolder)
{
    // A real picture is placed one level above the images folder, so a name that escaped the
    // folder would find it.
    const QString outside = QDir(ImagesFolder()).filePath("../outside.jpg");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(outside, "JPG"));

    const struct {
        const char* stored;
        const char* path;  ///< inside the photo folder; empty for none
    } names[] = {
        {"../outside.jpg", "outside.jpg"},
        {"..\\outside.jpg", "outside.jpg"},
        {"sub/dir/face.png", "face.png"},
        {"..", ""},
        {"photos/", ""},
    };
    // PhotoPath keeps only the last segment of a stored name, split on either slash, and joins it
    // to the images folder. Names with no usable last segment, such as ".." or a trailing slash,
    // give an empty path. An absolute path under home is reduced the same way.
    for (const auto& name : names)
        EXPECT_EQ(PhotoPath(name.stored), *name.path ? QDir(ImagesFolder()).filePath(name.path) : QString())
            << name.stored;
    EXPECT_EQ(PhotoPath(QDir(home()).filePath("outside.jpg")), QDir(ImagesFolder()).filePath("outside.jpg"));

    const qint64 id = AddPatient("Far", "Away", "00001", "1", kDoctorBaker);
    // Loaded through the screen, the escaping name shows no picture and reports that it cannot be
    // shown, because the images folder has no outside.jpg.
    DbConnection::exec("update patient_details set patient_image = ? where patientid = ?", {"../outside.jpg", id});
    OpenScreen();
    ClickRow("grd_Patient", 0);
    EXPECT_TRUE(Control<QLabel>("img_Photo")->pixmap().isNull());
    EXPECT_TRUE(prompts().lastMessage().startsWith("The photo outside.jpg cannot be shown"));
}

TEST_F(PhotoTest, ClearedPhotoIsStoredEmptyAndTheFileStays)
{
    OpenScreen();
    RegisterWithPhoto("Clear", MakePicture("face.png", Qt::green, "PNG"));
    ClickRow("grd_Patient", 0);
    EXPECT_FALSE(Control<QLabel>("img_Photo")->pixmap().isNull());
    // Clearing and then modifying stores an empty photo name, but the copied file stays in the
    // folder.
    Click("cmb_Clear");
    Click("cmd_Modify");
    EXPECT_EQ(StoredPhoto("Clear"), "");
    EXPECT_EQ(PhotoFolder(), QStringList{"face.png"});
}

TEST_F(PhotoTest, AFailedSaveTakesItsPhotoCopyBack)
{
    // The trigger makes every insert into patient_details abort with "disk full". Save then fails
    // after the upload, that message is shown, and the copied photo is expected to be removed.
    DbConnection::exec("create trigger refuse_patient before insert on patient_details "
                       "begin select raise(abort, 'disk full'); end");
    OpenScreen();
    EnterRequired("Failed", "Save", "1");
    prompts().answerPath(MakePicture("kept.jpg", Qt::red));
    Click("cmd_upload");
    Click("cmd_Save");
    EXPECT_EQ(prompts().lastMessage(), "disk full");
    EXPECT_TRUE(PhotoFolder().isEmpty());
    EXPECT_EQ(Count("patient_details"), 0);
}

}  // namespace
