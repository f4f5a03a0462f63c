#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace tovra {

/// A doctor column of the board: an active doctor with a board place and a speciality.
struct BoardDoctor {
    qint64 id = 0;
    QString firstName;
    QString lastName;
    QString speciality;
    int appointmentCount = 0;  ///< the day's appointments of any status
};

/// One appointment of the day with its patient.
struct BoardAppointment {
    qint64 id = 0;
    qint64 doctorId = 0;
    int timeFrom = 0;
    int timeTo = 0;
    int status = 0;
    QString patientName;  ///< first and last name
    QString mobile;
};

/// A slot row: its `timeId` and the start time shown.
struct BoardSlot {
    int id = 0;
    QString time;
};

/// What the board draws for one day, read in one go.
struct BoardDay {
    QList<BoardSlot> times;
    QList<BoardDoctor> doctors;  ///< in board place order, at most BoardColumnCount
    QList<BoardAppointment> appointments;  ///< in the order they are drawn
};

/// Reads the board of `date` from DbConnection. Throws DbError.
BoardDay ReadBoardDay(const QDate& date);

}  // namespace tovra
