#pragma once

#include "masters/name_list_screen.h"

namespace tovra {

/// "Diseases" (frm_Diseases): the diseases a patient's file can be marked with.
class DiseasesScreen : public NameListScreen {
public:
    DiseasesScreen();

protected:
    void insertRow(const QString& name) override;
    void updateRow(qint64 id, const QString& name) override;
    void deletePicked(qint64 id) override;
};

}  // namespace tovra
