#pragma once

#include "appointments/board_slot_map.h"

#include <QDate>
#include <QList>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QTableWidget;
class QTimer;

namespace tovra {

class BoardPatientFilter;
struct BoardDay;

/// "Appointments" (frm_apps): one day's appointments as a grid of time slots (rows) by
/// doctor (columns), each appointment one block coloured by its status. Selecting free
/// cells books them and selecting an appointment opens it, both in the booking dialog;
/// from there the receptionist goes on to the invoice. The board follows other PCs'
/// bookings as they are stored, and redraws every minute.
class BoardScreen : public QWidget {
    Q_OBJECT
public:
    explicit BoardScreen(QWidget* parent = nullptr);

    /// What is drawn, cell by cell (row 0 and column 0 are the doctors and the slots).
    const SlotMap& slotMap() const { return map_; }
    /// The day the board was drawn for, which a selection books on.
    QDate drawnDate() const { return drawnDate_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawBoard();
    void drawDay(const BoardDay& day);
    /// The redraws nobody asked for (the minute, another PC's save): they keep the scroll
    /// position, wait while the mouse button is held on the grid and show no error box.
    void redrawQuietly();
    void fitColumns();
    void placeTimingCaption();
    void today();
    void scrollRight();
    void scrollLeft();
    void toTop();
    void toBottom();
    void selectionMade();
    void openBooking(const BoardSelection& selection);
    void bookingClosed();
    void print();

    QDateEdit* date_;
    QTableWidget* grid_;
    QLabel* timing_;
    QTimer* minuteTimer_;
    QComboBox* doctorFilter_;
    BoardPatientFilter* patientFilter_;
    QRadioButton* byAll_;
    QRadioButton* byDate_;

    SlotMap map_;
    QList<int> leastWidths_;  ///< of each doctor column, by its day's count
    QDate drawnDate_;
    int firstColumnOffset_ = 1;
    bool keepBookingContext_ = false;
    bool mouseHeld_ = false;
    bool redrawWaiting_ = false;  ///< a quiet redraw came while the mouse button was held
};

}  // namespace tovra
