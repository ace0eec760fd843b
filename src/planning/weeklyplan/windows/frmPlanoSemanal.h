#pragma once

#include "common/ChildWindow.h"
#include "planning/weeklyplan/WeeklyPlanStore.h"

#include <QDate>
#include <QString>

#include <optional>

class CommandB;
class QCheckBox;
class QComboBox;
class QLabel;
class QScrollBar;
class QTabBar;

namespace ui {
class FlexGrid;
}

namespace weeklyplan {
class WeeklyBoard;
}

// The weekly plan of one site, kept in the firm's cost-control database: the look-ahead of the
// coming weeks beside the week's own plan. The opener sets the site (ObraActual), the plan file
// (link) and the site director before the window is shown; the week is first shown when a tab of
// TabStrip1 is selected. Opening brings the database's weekly-plan fields and consultations
// register up to date; a database that cannot be opened keeps the window closed.
class frmPlanoSemanal : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QString link READ link WRITE setLink)
    Q_PROPERTY(QString dirobra READ dirobra WRITE setDirobra)
    // The plan the opener already holds open, used in place of link when set.
    Q_PROPERTY(QString pjApplication2 READ pjApplication2 WRITE setPjApplication2)
    Q_PROPERTY(bool Imprimirdireto READ Imprimirdireto WRITE setImprimirdireto)
    Q_PROPERTY(QDate diasemana READ diasemana)
    Q_PROPERTY(int nsemanas READ nsemanas)

public:
    // Null, after telling the user why, when the cost-control database cannot be opened.
    static frmPlanoSemanal *Abre();
    ~frmPlanoSemanal() override;

    weeklyplan::WeeklyBoard *Quadro = nullptr;
    ui::FlexGrid *MSFG = nullptr;
    ui::FlexGrid *MSFG2 = nullptr;
    QLabel *Label1 = nullptr; // the week shown
    QLabel *Label2 = nullptr; // the site
    QLabel *Label3 = nullptr; // the site director
    QLabel *LabelPPC = nullptr;
    QScrollBar *HScroll1 = nullptr; // a week back or forward
    QScrollBar *HScroll2 = nullptr; // the number of look-ahead weeks, 2 to 8
    QCheckBox *EditarPlano = nullptr;
    QCheckBox *Imprimir4sem = nullptr;
    QComboBox *Combo1 = nullptr; // the reasons for non-completion
    QTabBar *TabStrip1 = nullptr;
    CommandB *ImportarPT5 = nullptr;
    CommandB *ApagarPT5 = nullptr;
    CommandB *OK = nullptr;

    QString link() const { return m_link; }
    void setLink(const QString &v) { m_link = v; }
    QString dirobra() const { return m_dirobra; }
    void setDirobra(const QString &v);
    QString pjApplication2() const { return m_plano; }
    void setPjApplication2(const QString &v) { m_plano = v; }
    bool Imprimirdireto() const { return m_imprimirDireto; }
    void setImprimirdireto(bool v) { m_imprimirDireto = v; }
    QDate diasemana() const { return m_diasemana; }
    int nsemanas() const { return m_nsemanas; }
    QString obra() const { return m_obra; }
    weeklyplan::WeeklyPlanStore &Loja() { return m_loja; }

    // The Monday of the week under planning today.
    static QDate SemanaCorrente();
    // The longest text the board's editor takes in a column; 0 for no limit.
    static int TamanhoMaximoCelula(int coluna);
    // "dd/mmm/yyyy", the month's short name from the program's own table.
    static QString TextoSemana(const QDate &segunda);

    // Shows the week of that Monday: its title, colours, widths, lines and PPC. Reading writes
    // nothing.
    void MostraSemana(const QDate &segunda);
    // One week back (passo < 0) or forward (passo > 0), forward no further than the week after the
    // one under planning.
    void HScroll1_Change(int passo);
    void HScroll2_Change();
    // Shows the site the opener chose and its week: how the week is first shown.
    Q_INVOKABLE void TabStrip1_Click();
    void Imprimir4sem_Click();
    void CarregaFlexGrid();
    void CalculaPPC();
    void Form_Resize();
    void ImportarPT5_Click();
    void ApagarPT5_Click();

protected:
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    frmPlanoSemanal(weeklyplan::WeeklyPlanStore loja, QString obra);
    void CriaControlos();
    void Form_Load();
    void EstiloSemana();
    // Whether a look-ahead cell of the board or a stored look-ahead line of the week holds
    // anything: then an import would overwrite the user's work.
    bool AntecipacaoOcupada();

    weeklyplan::WeeklyPlanStore m_loja;
    QString m_obra;
    QString m_link;
    QString m_dirobra;
    QString m_plano;
    bool m_imprimirDireto = false;
    bool m_aCarregar = false;
    bool m_carregada = false;
    bool m_maximizada = false;
    QDate m_diasemana;
    int m_nsemanas = 5;
};
