#pragma once

#include "common/ChildWindow.h"
#include "planning/weeklyplan/SemanaTodasObras.h"

#include <QDate>

#include <memory>

class CommandB;
class QComboBox;
class QLabel;
class QRadioButton;
class QScrollBar;
class QToolButton;

namespace ui {
class FlexGrid;
}
namespace print {
class PrintSurface;
}
namespace ImprimirPlanoSemanalGlobal {
struct PlanoImpresso;
}

// The weekly plans of every site for one week, for the planning manager: each planned day marked
// done or not done, the day figures and the week's mean above them, a remark per line, a jump to
// a site and to its own weekly plan; or the sites' eight-week plans of that week, or each site's
// newest eight-week plan with the status of its weeks. Every opening is a window of its own with
// its own week, first on the newest eight-week plans.
class frmPlanosSemanalGlobal : public ChildWindow
{
    Q_OBJECT

public:
    // Null, after telling the user why, when the cost-control database cannot be opened.
    static frmPlanosSemanalGlobal *Abre();
    ~frmPlanosSemanalGlobal() override;

    // The grid's columns the window shows and reads.
    enum Coluna { ColId = 20, ColOrdem = 26, ColTarefa = 30, ColObjetivo = 31, ColSegunda = 32, ColSexta = 36,
                  ColEquipa = 37, ColRequisitos = 38, ColPpc = 39, ColJustificacao = 40, ColObservacoes = 41,
                  ColNovaObra = 47, NumColunas = 48 };
    static constexpr int PrimeiraLinha = 2;

    ui::FlexGrid *MSFG = nullptr;
    QComboBox *Combo1 = nullptr; // the sites of the shown week
    QComboBox *Combo2 = nullptr; // the font size, in the single-module start only
    QLabel *Label1 = nullptr;    // the shown week
    QRadioButton *Option1 = nullptr; // "Plano Semanal"
    QRadioButton *Option2 = nullptr; // "Plano 5S": the eight-week plans made in the week
    QRadioButton *Option3 = nullptr; // "Plano 5S total": each site's newest eight-week plan
    QScrollBar *HScroll1 = nullptr;
    QToolButton *Image1 = nullptr; // previous site
    QToolButton *Image4 = nullptr; // next site
    CommandB *Ok = nullptr;
    CommandB *AbrirPasta = nullptr; // "Pasta": the projects folder of the current line's site
    CommandB *CriarNC = nullptr;    // a non-conformity of the current line's site
    CommandB *EnviarEmail = nullptr; // "Imprimir": the view shown on paper
    // The surface the printouts are drawn on; the preview when none was given.
    std::unique_ptr<print::PrintSurface> Doc;

    QDate diasemana() const { return m_diasemana; }
    planosemanal::PlanosGlobais &Planos() { return m_planos; }
    planosemanal::PlanosOitoSemanas &PlanosOito() { return m_oito; }
    enum class Modo { Semanal, OitoSemanas, OitoSemanasTotal };
    Modo modo() const;
    // The view of the option chosen, loaded and laid out.
    void Option_Click();

    // A week back (false) or forward (true): forward no further than the week after the current one.
    void HScroll1_Change(bool avancar);
    // Reloads the shown week.
    void Actualizar();
    // The click on a cell: a day of a task line cycles its mark; in the newest eight-week plans a
    // week of a task cycles its status.
    void ClicaCelula(int linha, int coluna);
    // A remark typed into a line's last column.
    void EditaObservacao(int linha, const QString &texto);
    // A double click: a site header opens that site's weekly plan.
    void AbreObraDaLinha(int linha);
    // Three rows a notch, within the grid.
    Q_INVOKABLE void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);
    // Searches the tasks and site headers.
    Q_INVOKABLE void Procurar();
    // The font size chosen in Combo2, applied, stored and the view reloaded.
    void Combo2_Click();
    // The site chosen in Combo1 becomes the grid's top row.
    void Combo1_Click();
    void Image1_Click();
    void Image4_Click();
    void AbrirPasta_Click();
    void CriarNC_Click();
    void EnviarEmail_Click();
    // The site of a grid line: a header's own, a task's block's.
    QString ObraDaLinha(int linhaGrelha) const;
    // The view shown as the printout takes it.
    ImprimirPlanoSemanalGlobal::PlanoImpresso PlanoParaImprimir() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    explicit frmPlanosSemanalGlobal(planosemanal::PlanosGlobais planos);
    void CriaControlos();
    void Desenha();
    void DesenhaSemana();
    void DesenhaOito();
    void DesenhaLinha(int linha);
    void DesenhaLinhaOito(int linha);
    void TitulosSemanal();
    // The lines of the view shown, and the site of a header line (empty for a task line).
    int NumeroLinhas() const;
    QString ObraDoCabecalho(int linha) const;
    void DesenhaFiguras();
    void Larguras();
    void AplicaTamanho(int tamanho);
    void EditaCelulaActual();
    // Says why a click or a remark was not stored and shows the week as stored.
    void Recusada(const db::SaveResult &r);
    int LinhaModelo(int linhaGrelha) const { return linhaGrelha - PrimeiraLinha; }

    planosemanal::PlanosGlobais m_planos;
    planosemanal::PlanosOitoSemanas m_oito;
    QDate m_diasemana;
};
