#pragma once

// A site's monthly objectives: the month's objective lines (item, activity, result, notes), and
// for a month that is over the counts of purchases, material approvals (BAM) and extra works (TM)
// done and missing with their percentages, the month's classification and four note boxes. One
// window, opened on the current site and month from the works tab strip; it steps between months
// and, with the right, between the planned sites, and prints the objectives map. Looking at a month
// writes nothing: its first edit stores it.

#include "common/grid/JanelaGrelha.h"
#include "planning/objectives/MesObjectivos.h"
#include "planning/print/ImprimirCompras2.h"

#include <QDate>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class CommandB;
class QComboBox;
class QLabel;
class QScrollBar;
class QTextEdit;
class QToolButton;
class QWidget;

namespace print {
class PrintSurface;
}


class frmPlanoObjetivosObras2 final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(QString link MEMBER link)
    Q_PROPERTY(QString dirobra READ director WRITE setDirobra)

public:
    // The grid's working columns beside the four shown.
    static constexpr int ColOrdem = 38;
    static constexpr int ColNegrito = 51;
    static constexpr int Colunas = 53;

    frmPlanoObjetivosObras2();
    ~frmPlanoObjetivosObras2() override;

    // Opens the window on the current site: the cost-control database brought up to date with the
    // objectives' tables. Null, after saying why, when it cannot be opened.
    static frmPlanoObjetivosObras2 *Abre();

    QString link;
    QString dirobra;
    QString director() const { return dirobra; }
    // The opener names the site's director after the window has loaded: the label follows.
    void setDirobra(const QString &director);
    // The first day of the month shown.
    QDate diasemana;

    QScrollBar *HScroll1 = nullptr; // the months
    QScrollBar *HScroll2 = nullptr; // the planned sites, with the right to see them all
    QScrollBar *VScroll1 = nullptr; // moves the current line up or down
    QLabel *Label1 = nullptr;       // the month
    QLabel *Label2 = nullptr;       // the site
    QLabel *Label3 = nullptr;       // its director
    QLabel *classificacao = nullptr;
    QLabel *Classificacao2 = nullptr;
    QComboBox *Combo1 = nullptr;
    ui::FlexGrid *MSFG2 = nullptr;
    QLineEdit *TXT2 = nullptr;
    QWidget *Painel = nullptr; // the summary and the notes of a month that is over
    std::array<QLabel *, 4> Rotulos{};
    std::array<QTextEdit *, 4> RTB{};
    CommandB *Inserir = nullptr;
    CommandB *Eliminar = nullptr;
    CommandB *Atualizar = nullptr;
    CommandB *ImprimirComDetalhes = nullptr;
    CommandB *ImprimirTudo = nullptr;
    CommandB *OK = nullptr;
    QToolButton *Image1 = nullptr;

    // The surface the objectives map is drawn on, made when first needed (tests give their own).
    std::unique_ptr<print::PrintSurface> Doc;
    // The grid in the site-plan printout's runs.
    ImprimirCompras2::ImpressaoJanela Impressao;

    const objectivos::MesObjectivos *mesMostrado() const { return m_mes.get(); }

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Imprimir();
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void colar();
    // The grid's lines in a run of sites of the site-plan printout: the first site begins the
    // document, the last prints it.
    Q_INVOKABLE void ImprimirCompras_1(bool primeiraobra, bool ultimaobra);

    void HScroll1_Change(int valor);
    void HScroll2_Change(int valor);
    void VScroll1_Change(int valor);
    void Inserir_Click();
    void Eliminar_Click();
    void ImprimirComDetalhes_Click();
    void ImprimirTudo_Click();
    void Image1_Click();
    void Ok_Click();
    void Combo1_Click(int indice);
    // Saves the four note boxes into the month shown when they changed.
    void registarCaixasDeTexto();
    // The summary's keys and typing, and the save of its edited count.
    void MSFG2_KeyDown(int &KeyCode);
    void MSFG2_KeyPress(int &KeyAscii);
    void registarMSFG2();

    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_EnterCell() override;
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    using JanelaGrelha::TXT_LostFocus;

protected:
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void Form_Resize() override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    bool Form_Load();
    void CarregaFlexGrid();
    void FormataQuadroResumo();
    void MostraResumo();
    void FormataTitulos();
    void MostraAspectoMes();
    void DefineTamanhosMaximos();
    qint64 idLinha(int linha) const;
    qint64 ordemLinha(int linha) const;
    qint64 ordemAcima(int linha) const;
    // Runs a write on the month shown; a refusal is said and the month read again.
    bool escreve(const std::function<void()> &escrita);
    // True when the save went through; otherwise says why and shows the month as stored.
    bool recusada(const db::SaveResult &r);
    bool mesActual() const;
    std::array<QString, objectivos::NumeroNotas> notasEscritas() const;
    std::array<QString, objectivos::NumeroContagens> contagensEscritas() const;

    db::Database m_base;
    std::unique_ptr<objectivos::MesObjectivos> m_mes;
    int m_ultimoValorMes = 100;
    int m_ultimoValorObra = 100;
    bool m_layoutSuspenso = false;
    bool m_aCarregar = false;
    int m_linhaEdicao2 = 0;
    int m_colunaEdicao2 = 0;
    QString m_textoAnterior2;
};
