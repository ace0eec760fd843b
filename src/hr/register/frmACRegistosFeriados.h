#pragma once

#include "common/ChildWindow.h"
#include "hr/data/LinhaMostrada.h"
#include "platform/db/Database.h"

#include <QDate>

class CommandB;
class QRadioButton;

// Marks one day as a public holiday or a normal day for the whole firm. The opener sets the day
// (estadata) before showing it; the mark is written on Ok only, the row updated or added, and
// only while it still holds the mark shown.
class frmACRegistosFeriados final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QDate estadata READ estadata WRITE setEstadata)

public:
    explicit frmACRegistosFeriados(QWidget *parent = nullptr);

    QRadioButton *Option1 = nullptr; // a normal day
    QRadioButton *Option2 = nullptr; // a public holiday
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;

    QDate estadata() const { return m_data; }
    // Shows the day's mark as stored.
    void setEstadata(const QDate &dia);
    void Ok_Click();

private:
    QString chave() const;
    QDate m_data;
    LinhaMostrada::Lida m_lida; // the day's row as shown
};
