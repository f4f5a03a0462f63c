#pragma once

#include "masters/name_list_screen.h"

namespace tovra {

/// "Specialities" (frm_Departments): the medical specialities of doctors and treatments.
class DepartmentsScreen : public NameListScreen {
public:
    DepartmentsScreen();

protected:
    void insertRow(const QString& name) override;
    void updateRow(qint64 id, const QString& name) override;
    void deletePicked(qint64 id) override;
};

}  // namespace tovra
