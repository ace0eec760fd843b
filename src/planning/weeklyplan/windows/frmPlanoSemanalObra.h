#pragma once

#include "planning/weeklyplan/windows/JanelaQuadroSemanal.h"
#include "planning/print/ImprimirCompras2.h"

#include <QString>

class CommandB;
class QToolButton;

// The weekly plan of the work whose budget is open: one week at a time, the look-ahead plan of
// the coming weeks beside the week's own plan, kept in the budget file. One instance, brought
// forward when open. A locked budget is shown and nothing is written to it.
class frmPlanoSemanalObra : public JanelaQuadroSemanal
{
    Q_OBJECT
    // What the print dialog reads of the window.
    Q_PROPERTY(QString dirobra READ dirobra WRITE setDirobra)
    // The works name of the budget, for the printouts and the PPC history.
    Q_PROPERTY(QString NomeObra READ NomeObra)

public:
    // The grid as one site of a run of the site-plan printout: the first site begins the
    // document, the last prints it.
    Q_INVOKABLE void ImprimirCompras_1(bool primeiraobra, bool ultimaobra);
    ImprimirCompras2::ImpressaoJanela Impressao;

    // The opening: checks that a budget with its properties is open and gives it the weekly-plan
    // tables it lacks, then loads the week under planning. Null, after telling the user why, when
    // the window cannot open; the file is then as it was.
    static frmPlanoSemanalObra *Abre();
    ~frmPlanoSemanalObra() override;

    QToolButton *Image1 = nullptr; // opens the PPC history of the work
    CommandB *Imprimir2 = nullptr;
    CommandB *ImprimirComDetalhes = nullptr;
    CommandB *ImprimirPSemanal = nullptr;

    QString dirobra() const { return m_dirobra; }
    void setDirobra(const QString &nome) { m_dirobra = nome; }
    QString NomeObra() const { return m_nomeObra; }
    int LarguraLivre() const;

    // Fills the empty look-ahead of the week shown from a plan file's tasks of its eight weeks.
    void ImportarPT5_Click();
    void ApagarPT5_Click();
    void Image1_Click();
    // The print commands: each fixes the last grid row to print (UltimaLinhaImprimir) and hands
    // its report to the print dialog. Imprimir is the main window's print command.
    Q_INVOKABLE void Imprimir();
    void Imprimir2_Click();
    void ImprimirComDetalhes_Click();
    void ImprimirPSemanal_Click();
    // Hand a report over without touching UltimaLinhaImprimir.
    void ImprimirPlanoDetalhado();
    void ImprimirPlanoDetalhado5S(bool primeiraobra, bool ultimaobra);
    // The last grid row, searched from the bottom up to row 5, whose text in coluna is not blank;
    // 4 when none is.
    int UltimaLinhaPreenchida(int coluna) const;
    // The work's plan (link) handed to the planning program, saved first.
    void AbrirProject_Click();

protected:
    void EscreveSemana() override;
    QString PastaInicialPlano() const override;
    // A week with nothing planned says over the board what it shows and how to begin.
    void DepoisDeCarregar() override;

private:
    frmPlanoSemanalObra(planosemanal::RegistoPlanoSemanal loja, QString nomeObra, bool soLeitura);
    void Form_Load();
    void CriaControlos();

    QString m_nomeObra;
    QString m_dirobra;
    QString TextoSemana;
};
