#pragma once

#include "common/ChildWindow.h"
#include "tenders/data/RegistoOrcamentos.h"

#include <QHash>

#include <optional>

class CommandB;
class QComboBox;

// The three people responsible for a tender (consultations, measurements, proposal), chosen
// among the firm's people responsible and written into the tender's row by "Ok": only the lists
// the user chose from, the empty first entry clearing its field. Closing otherwise writes
// nothing. The opener sets CODIGOOBRA (the tender's id).
class frmControleOrcamResp final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(qint64 CODIGOOBRA MEMBER CODIGOOBRA)

public:
    explicit frmControleOrcamResp(QWidget *parent = nullptr);

    qint64 CODIGOOBRA = 0;
    QComboBox *Combo1 = nullptr; // respconsultas
    QComboBox *Combo2 = nullptr; // respmedicoes
    QComboBox *Combo3 = nullptr; // respproposta
    CommandB *Ok = nullptr;

    bool carregado() const { return m_carregado; }
    void Ok_Click();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void Form_Load();

    bool m_iniciada = false;
    bool m_carregado = false;
    std::optional<RegistoOrcamentos::Registo> m_registo; // the tender as read, which a save compares with
    QHash<const QComboBox *, QString> m_rotulos;
};
