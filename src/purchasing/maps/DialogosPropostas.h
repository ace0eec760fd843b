#pragma once

#include "common/ChildWindow.h"
#include "purchasing/maps/PropostasMapa.h"

#include <QString>

#include <optional>

class CommandB;
class QCheckBox;
class QLabel;
class QPlainTextEdit;

// The flags of one proposal ("Proposta"): active and awarded. The opener sets ID (the
// proposal's row of EmpresasMapaComparativo) before showing it; the dialog reads the flags and
// whether another proposal of the map is awarded from the file as it is shown, and "Aceitar"
// writes both flags. "Cancelar" and the close box write nothing; a locked budget is not written.
class frmMapaCompGerirEmpresas2 final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(qlonglong ID MEMBER ID)
    Q_PROPERTY(bool JaExisteAdjudicada MEMBER JaExisteAdjudicada)

public:
    explicit frmMapaCompGerirEmpresas2(QWidget *parent = nullptr);

    qlonglong ID = 0;
    bool JaExisteAdjudicada = false;

    QCheckBox *Check1 = nullptr; // "Proposta Ativa"
    QCheckBox *Check2 = nullptr; // "Proposta Selecionada"
    CommandB *Ok = nullptr;
    CommandB *UserControl11 = nullptr;

    void Ok_Click();
    void UserControl11_Click();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void Form_Load();
    bool m_carregada = false;
    // The flags as read when shown, which the save compares with; none when the proposal was gone.
    std::optional<PropostasMapa::Proposta> m_lida;
};

// The observation one proposal leaves on one row of a map. The opener sets Obs; "Aceitar" hands
// the typed text back in Obs with Aceite set, "Cancelar" and the close box leave both as given.
class frmMapaCompObs final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QString Obs MEMBER Obs)
    Q_PROPERTY(bool Aceite MEMBER Aceite)

public:
    explicit frmMapaCompObs(QWidget *parent = nullptr);

    QString Obs;
    bool Aceite = false;

    QLabel *Label1 = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    CommandB *Ok = nullptr;
    CommandB *UserControl11 = nullptr;

    void Ok_Click();
    void UserControl11_Click();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    bool m_carregada = false;
};

// How the map windows open the proposal windows: by name through the window registry, modally.
namespace DialogosPropostas {

// The proposals manager of a map; versoes opens it on the versions map's versions. False when
// the manager is not available.
bool GereEmpresas(qint64 mapa, bool versoes);
// The observations dialog over obs: the text accepted, nothing when cancelled.
std::optional<QString> PedeObservacao(const QString &obs);

} // namespace DialogosPropostas
