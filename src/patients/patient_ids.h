#pragma once

#include <QtGlobal>

namespace tovra {

/// The id for a new patient: above every patient id present, every id handed out before
/// (kept in id_counters) and every patient named by a medical record, so the id of a
/// deleted patient, whose visit records stay, is never given to someone else. Records the
/// id as handed out; joins the caller's saving transaction. Every screen that registers
/// patients takes their ids from here. Throws DbError.
qint64 NewPatientId();

}  // namespace tovra
