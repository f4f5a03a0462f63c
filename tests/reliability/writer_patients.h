#pragma once

// What the writer processes of the reliability tests type into the patient file screen.
// Shared by the writer program and the tests that check what it stored.

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <optional>

namespace tovra::test {

struct WriterDoctor {
    qint64 id;
    const char* firstName;
    const char* lastName;
};
inline constexpr WriterDoctor kWriterDoctors[] = {{2, "Anna", "Baker"}, {3, "Carl", "Diaz"}};

struct WriterDisease {
    qint64 id;
    const char* name;
};
inline constexpr WriterDisease kWriterDiseases[] = {{1, "Asthma"}, {2, "Diabetes"}, {3, "Migraine"}};

/// Save `save` of writer `writer`: the names tell who typed it, every other field follows
/// from them, so a stored row can be checked whole.
struct WriterPatient {
    int writer = 0;
    int save = 0;
    QString firstName;
    QString lastName;
    QString mobile;
    QString city;
    int sex = 0;  ///< 1 "Male", 2 "Female"
    WriterDoctor doctor{};
    QList<qint64> diseases;  ///< ticked, in the list's order

    QString doctorName() const { return QStringLiteral("%1 %2").arg(doctor.firstName, doctor.lastName); }
    QString sexName() const { return sex == 1 ? QStringLiteral("Male") : QStringLiteral("Female"); }
};

inline WriterPatient WriterPatientFor(int writer, int save)
{
    WriterPatient p;
    p.writer = writer;
    p.save = save;
    p.firstName = QStringLiteral("Writer%1").arg(writer);
    p.lastName = QStringLiteral("Save%1").arg(save);
    p.mobile = QString::number(qint64(writer) * 1000000 + save);
    p.city = QStringLiteral("Town%1").arg(save % 97);
    p.sex = save % 2 == 0 ? 2 : 1;
    p.doctor = kWriterDoctors[(save / 2) % 2];
    for (int i = 0; i < 3; ++i) {
        if (save & (1 << i))
            p.diseases << kWriterDiseases[i].id;
    }
    return p;
}

/// The writer and save a stored patient's names tell; nullopt for a name no writer types.
inline std::optional<WriterPatient> WriterPatientNamed(const QString& firstName, const QString& lastName)
{
    static const QRegularExpression first(QStringLiteral("^Writer(\\d+)$"));
    static const QRegularExpression last(QStringLiteral("^Save(\\d+)$"));
    const auto writer = first.match(firstName);
    const auto save = last.match(lastName);
    if (!writer.hasMatch() || !save.hasMatch())
        return std::nullopt;
    return WriterPatientFor(writer.captured(1).toInt(), save.captured(1).toInt());
}

}  // namespace tovra::test
