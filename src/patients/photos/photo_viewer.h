#pragma once

#include "patients/photos/treatment_photo.h"

#include <QImage>
#include <QList>
#include <QThreadPool>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tovra {

/// "Treatment Photos": one patient's photos as thumbnails, twelve to a page, each with its
/// number above and its note below; a click on one shows it in full. Thumbnails are made
/// in the background, so a page shows at once and fills in as they come.
class PhotoViewer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellsPerPage = 12;

    /// Reads the patient's photos (throws DbError) and shows the first page.
    explicit PhotoViewer(qint64 patientId, QWidget* parent = nullptr);
    ~PhotoViewer() override;

    bool hasPhotos() const { return !photos_.isEmpty(); }
    int page() const { return page_; }
    int pages() const { return pages_; }
    /// Thumbnails of the shown page still being made.
    int pendingThumbnails() const { return pending_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPage(int page);
    void showThumbnail(int cell, const QImage& thumbnail);
    void next();
    void previous();
    void preview(int cell);
    void print();

    QList<ShownPhoto> photos_;
    int pages_ = 0;
    int page_ = 1;
    int pending_ = 0;
    int shownGeneration_ = 0;  ///< thumbnails made for an earlier page are dropped
    QList<QLabel*> numbers_;
    QList<QLabel*> images_;
    QList<QLabel*> notes_;
    QPushButton* command1_;  ///< "Next >"
    QPushButton* command2_;  ///< "< Prev"
    QThreadPool thumbnailMakers_;
};

}  // namespace tovra
