#pragma once

#include "planning/weeklyplan/windows/JanelaQuadroSemanal.h"
#include "planning/print/ImprimirCompras2.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CommandB;
class QCheckBox;
class QLabel;
class QScrollBar;
class QTabBar;

namespace print {
class PrintSurface;
}

// The weekly plan of one site, kept in the firm's cost-control database: the look-ahead of the
// coming weeks beside the week's own plan. The opener sets the site (ObraActual), the plan file
// (link) and the site director before the window is shown; the week is first shown when a tab of
// TabStrip1 is selected. Opening brings the database's weekly-plan fields and consultations
// register up to date; a database that cannot be opened keeps the window closed, and one that may
// only be read is shown and never written.
class frmPlanoSemanal : public JanelaQuadroSemanal
{
    Q_OBJECT
    Q_PROPERTY(QString link READ getLink WRITE setLink)
    Q_PROPERTY(QString dirobra READ dirobra WRITE setDirobra)
    // The plan the opener already holds open, used in place of link when set.
    Q_PROPERTY(QString pjApplication2 READ pjApplication2 WRITE setPjApplication2)
    Q_PROPERTY(bool Imprimirdireto READ Imprimirdireto WRITE setImprimirdireto)
    // The site whose plan was last shown by a tab, and whether one was.
    Q_PROPERTY(QString ObraPDF READ ObraPDF)
    Q_PROPERTY(bool PlanoMostrado READ PlanoMostrado)
    // The name of the site shown.
    Q_PROPERTY(QString NomeObraPlano READ NomeObraPlano)

public:
    // The grid as one site of a run of the site-plan printout: the first site begins the
    // document, the last prints it.
    Q_INVOKABLE void ImprimirCompras_1(bool primeiraobra, bool ultimaobra);
    ImprimirCompras2::ImpressaoJanela Impressao;

    // Null, after telling the user why, when the cost-control database cannot be opened.
    static frmPlanoSemanal *Abre();
    ~frmPlanoSemanal() override;

    QLabel *Label2 = nullptr; // the site
    QLabel *Label3 = nullptr; // the site director
    QCheckBox *Imprimir4sem = nullptr;
    QCheckBox *suspensa = nullptr;  // "Obra Suspensa": the site stood still in the week shown
    QScrollBar *HScroll3 = nullptr; // the next or previous planned site
    QCheckBox *Check1 = nullptr; // "Ocultar Tarefas Concluídas": hidden, only brings back the first tab
    QTabBar *TabStrip1 = nullptr;
    CommandB *Imprimir2 = nullptr;
    CommandB *ImprimirComDetalhes = nullptr;
    // The site's other windows, each disabled with a tip until it is part of the program.
    CommandB *ControleCustos = nullptr; // the cost sheet
    CommandB *HistoricoPPC = nullptr;
    CommandB *ComandoAtraso = nullptr;  // the delay summary
    CommandB *Image1 = nullptr;         // the deviation charts
    CommandB *procedimento = nullptr;   // the quality procedure "planosemanal"
    CommandB *proc = nullptr;           // "Procedimento": the weekly-planning steps as a text
    CommandB *ImprimirPSemanal = nullptr;
    CommandB *ImprimirPSemAnt = nullptr; // "Imprimir PSanterior": the analysis of last week
    CommandB *ImprimirTudo = nullptr;    // the look-ahead of every planned site, one document
    // The surface the printouts are drawn on; the preview when none was given.
    std::unique_ptr<print::PrintSurface> Doc;

    QString getLink() const { return link; }
    void setLink(const QString &v) { link = v; }
    QString dirobra() const { return m_dirobra; }
    void setDirobra(const QString &v);
    QString pjApplication2() const { return m_plano; }
    void setPjApplication2(const QString &v) { m_plano = v; }
    bool Imprimirdireto() const { return m_imprimirDireto; }
    void setImprimirdireto(bool v) { m_imprimirDireto = v; }
    QString ObraPDF() const { return m_obraPdf; }
    bool PlanoMostrado() const { return m_planoMostrado; }
    QString obra() const { return m_obra; }
    QString NomeObraPlano() const { return m_nomeObra; }

    // The sites under planning control: active, with planning control, by code.
    static QStringList ObrasPlaneadas(db::Database &base);
    // Steps to the next (passo > 0) or previous planned site, round the ends; a site not in the
    // list steps to the first or the last. The board then shows the new site's same week.
    void HScroll3_Change(int passo);
    // Stores whether the site stood still in the week shown.
    void suspensa_Click();
    void ControleCustos_Click();
    void HistoricoPPC_Click();
    void ComandoAtraso_Click();
    void Image1_Click();
    void procedimento_Click();
    // Writes the weekly-planning steps to a text file in the user's data folder and opens it.
    void proc_Click();
    // The file proc_Click writes, and its text.
    static QString FicheiroProcedimento();
    static QString TextoProcedimento();
    // Hands the site's plan file to the desktop.
    void AbrirProject_Click();
    // The board prints from its own buttons.
    Q_INVOKABLE void Imprimir();
    // The site's printouts of the week shown, as the works register's runs of sites call them:
    // the look-ahead, the look-ahead beside the week's plan (after the check of last week's PPC,
    // which a print straight to the printer skips) and the analysis of the week shown.
    Q_INVOKABLE void ImprimirPlanoDetalhado5S(bool primeiraobra, bool ultimaobra);
    Q_INVOKABLE void ImprimirPlanoDetalhado();
    Q_INVOKABLE void ImprimirPlanoSemanaAnterior(bool primeiraobra, bool ultimaobra);
    void ImprimirPSemanal_Click();
    void Imprimir2_Click();
    void ImprimirComDetalhes_Click();
    // Prints the analysis of the week before the planning week, closed up, and shows that week.
    void ImprimirPSemAnt_Click();
    void ImprimirTudo_Click();

    // "dd/mmm/yyyy", the month's short name from the program's own table.
    static QString TextoSemana(const QDate &segunda);

    // Shows the site the opener chose and its week: how the week is first shown. Closes the
    // site's cost sheet and purchase editor, which would otherwise show other figures beside it.
    Q_INVOKABLE void TabStrip1_Click();
    void Imprimir4sem_Click();
    void Check1_Click();
    void ImportarPT5_Click();
    void ApagarPT5_Click();
    // Closes up the runs of three or more empty rows of the week's own plan.
    void CompactaLinhasVazias();

protected:
    void EscreveSemana() override;
    bool InserirCriaLinhas() const override { return true; }
    void DepoisDeCarregar() override;
    void closeEvent(QCloseEvent *evento) override;
    QString PastaInicialPlano() const override;
    QChar SeparadorPlano() const override { return QLatin1Char('\\'); }

private:
    frmPlanoSemanal(planosemanal::RegistoPlanoSemanal loja, QString obra, bool soLeitura);
    void CriaControlos();
    void Form_Load();
    // Whether a look-ahead cell of the board or a stored look-ahead line of the week holds
    // anything: then an import would overwrite the user's work.
    bool AntecipacaoOcupada();
    // False, after saying so, when last week holds a planned task without its result.
    bool VerificaPPCSemanaAnterior();
    // Prints the week shown of the site shown; false after telling the user it could not be read.
    bool imprimeSemana(int tipo, bool primeiraobra, bool ultimaobra);
    print::PrintSurface *documento();
    // The commands a tab shows with the week.
    std::vector<QWidget *> comandosSemana() const;

    // Shows the site whose code is ObraActual: its caption, labels, plan file and name.
    void MudaObra();

    QString m_obra;
    QString m_nomeObra;
    QString m_dirobra;
    QString m_plano;
    QString m_obraPdf;
    bool m_planoMostrado = false;
    bool m_imprimirDireto = false;
};
