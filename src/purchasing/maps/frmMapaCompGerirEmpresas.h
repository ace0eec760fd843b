#pragma once

#include "common/grid/JanelaGrelha.h"
#include "purchasing/maps/PropostasMapa.h"

#include <vector>

class CommandB;
class QScrollBar;

// The proposals of one comparison map (or the versions of the versions map with VERSOES):
// renamed in place with their prices following, added, copied with their prices, moved up and
// down, and their flags switched by a click or edited in the flags dialog. Every change is
// written at once; the opener reloads its own grid when the window closes. A locked budget is
// shown but not written.
class frmMapaCompGerirEmpresas final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(qlonglong MapaComparativoID MEMBER MapaComparativoID)
    Q_PROPERTY(bool VERSOES MEMBER VERSOES)

public:
    explicit frmMapaCompGerirEmpresas(QWidget *parent = nullptr);

    qlonglong MapaComparativoID = 0;
    bool VERSOES = false;

    CommandB *Ok = nullptr;
    CommandB *Inserir = nullptr;
    CommandB *Copiar = nullptr;
    QScrollBar *VScroll1 = nullptr; // two arrows: 99 up, 101 down, 100 at rest

    // The grid's columns.
    static constexpr int ColID = 0;
    static constexpr int ColEmpresa = 1;
    static constexpr int ColAtivo = 2;
    static constexpr int ColOrdem = 3;
    static constexpr int ColAdjudicada = 4;

    const std::vector<PropostasMapa::Proposta> &Propostas() const { return m_propostas; }

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void registar(int linha, int coluna);

    void Ok_Click();
    void Inserir_Click();
    void Copiar_Click();
    void VScroll1_Change();

    using JanelaGrelha::TXT_KeyDown;
    using JanelaGrelha::TXT_LostFocus;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    void MSFG_MouseMove(int Button, int Shift, double x, double y) override;
    void MSFG_DblClick() override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void Form_Resize() override;

protected:
    void showEvent(QShowEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    void Form_Load();
    void CarregaFlexGrid();
    void Seleciona(int linha, int coluna);
    const PropostasMapa::Proposta *PropostaDaLinha(int linha) const;
    bool RecusaBloqueado() const;
    void Falhou(const std::exception &erro) const;
    // Tells the user why a save was not done and shows the proposals as stored.
    void AvisaGravacao(const db::SaveResult &resultado);

    std::vector<PropostasMapa::Proposta> m_propostas;
    bool m_carregada = false;
};
