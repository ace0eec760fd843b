#pragma once

#include "common/grid/JanelaGrelha.h"
#include "quality/data/Reclamacoes.h"

#include <QDate>

class CommandB;
class QCheckBox;
class QLabel;

// "Gestão de Reclamações": one row per site with complaints up to the month of estadata (today
// when it is not set), with its latest complaint, total and open complaints and the two mean
// response times, and under the grid the age-weighted mean of the unresolved complaints. The
// site's reference (column 1) is edited in place; a double-click opens the site's complaints.
// The e-mail of sites in complaint reads the grid's columns and Label1: they keep their layout.
class frmControleR1 final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(QDate estadata MEMBER estadata)

public:
    enum Coluna { ColId, ColRef, ColObra, ColUltima, ColTotal, ColAbertas, ColNC, ColPonderado, ColActual, ColVazia, NumeroColunas };

    explicit frmControleR1(QWidget *parent = nullptr);

    QDate estadata;

    QLabel *Label1 = nullptr;
    QCheckBox *Check1 = nullptr;      // "apenas reclamações abertas"
    CommandB *Inserir = nullptr;       // "Inserir Nova Obra"
    CommandB *UserControl11 = nullptr; // "Enviar Email"
    CommandB *Ok = nullptr;

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    void Inserir_Click();
    // Mails the sites in complaint to the quality addresses.
    void UserControl11_Click();
    void MSFG_DblClick() override;
    // Esc closes the window; the other keys edit the reference.
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    using JanelaGrelha::TXT_LostFocus;

    // Whether the window opened: false when the complaints file could not be.
    bool aberta() const { return m_aberta; }
    const std::vector<Reclamacoes::LinhaObra> &linhas() const { return m_linhas; }

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void Form_Resize() override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;

private:
    void Form_Load();
    void CarregaReclamacoes();
    void MarcaLinha(int r, const Reclamacoes::LinhaObra &l);

    bool m_iniciada = false;
    bool m_aberta = false;
    std::vector<Reclamacoes::LinhaObra> m_linhas;
};
