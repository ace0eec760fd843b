#pragma once

// The planning dashboard of one site: the purchases its plan calls for with their deadlines and
// late colours, the site's delay against its term, and the commands that open its other planning
// windows. Each opening is a window of its own, latched to the site it was opened for.

#include "common/ChildWindow.h"
#include "planning/siteplans/data/NumerosObra.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class CommandB;
class QLabel;
class QToolButton;

namespace ui {
class FlexGrid;
}
namespace print {
class PrintSurface;
}

class frmControleCompras final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QString link MEMBER link)
    Q_PROPERTY(QString CODIGOOBRA MEMBER CODIGOOBRA)
    Q_PROPERTY(QString dirobra MEMBER dirobra)
    Q_PROPERTY(bool Maximiza MEMBER Maximiza)

public:
    static constexpr int Colunas = 15;

    frmControleCompras();
    ~frmControleCompras() override;

    // The plan file as the works register stores it, inside the works folder.
    QString link;
    QString CODIGOOBRA;
    QString dirobra;
    bool Maximiza = false;

    ui::FlexGrid *MSFG = nullptr;
    CommandB *Ok = nullptr;
    CommandB *AbrirProject = nullptr;
    CommandB *PlanoSemanal = nullptr;
    CommandB *Historico = nullptr;
    CommandB *ControleCustos = nullptr;
    CommandB *UserControl13 = nullptr;
    CommandB *ComandoAtraso = nullptr;
    QToolButton *Image1 = nullptr; // the delay history chart
    QToolButton *Image2 = nullptr; // the weekly plan, as PlanoSemanal
    CommandB *ImprimirCOmprasPT = nullptr;
    CommandB *ImprimirCompras = nullptr;
    CommandB *Acoes = nullptr;
    CommandB *Plano6 = nullptr;
    CommandB *procedimento = nullptr;
    CommandB *procedimento2 = nullptr;
    CommandB *procedimento3 = nullptr;
    CommandB *procedimento4 = nullptr;
    // The surface the site report and the purchase list are drawn on; the preview when none is set.
    std::unique_ptr<print::PrintSurface> Doc;
    QLabel *LabelProject = nullptr;
    QLabel *Label2 = nullptr;

    // What the last load found.
    const planocompras::NumerosObra &Figuras() const { return m_figuras; }
    // The full path of the plan file, empty when the stored link cannot name one inside the works
    // folder.
    QString CaminhoPlano() const;

    void Form_Load();
    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);
    // The stored rows of the site, shown while the plan is read.
    void CarregaRegistosCompras();
    // The purchases from the plan and the site's delay figures; false when the plan is not
    // available (the user told why once).
    bool CarregaComprasPlano();

    // The site's chart figures left in the program's indicators, without printing.
    Q_INVOKABLE void ObtemDadosCompras();
    // The site report, printed at once.
    Q_INVOKABLE void ImprimirRelatorio1();
    // The site's purchase list, alone to the preview. The works register's runs print the sites'
    // production lines and purchase lists on their own documents, without a dashboard.
    Q_INVOKABLE void ImprimirCompras_1();

    void Ok_Click();
    void ImprimirCOmprasPT_Click();
    void ImprimirCompras_Click();
    void Acoes_Click();
    void procedimento_Click();
    void AbreDocumentoQualidade(const QString &tipo);
    void AbrirProject_Click();
    void PlanoSemanal_Click();
    void Historico_Click();
    void Image1_Click();
    void ComandoAtraso_Click();
    void ControleCustos_Click();
    void AssociarProject();
    // Lets the user choose the site's plan file inside the works folder and stores it as the
    // site's link; what was stored, nothing when the user cancelled or was told why not.
    static std::optional<QString> LigaPlanoObra(const QString &obra);
    void MSFG_DblClick();

protected:
    void showEvent(QShowEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    // A dashboard created only for its figures is loaded the first time one is asked for.
    void CarregaSeNecessario();
    print::PrintSurface *Superficie();
    void Titulos();
    void LarguraColunas();
    void Mensagem(const QString &texto);
    bool m_carregado = false;
    // The cost sheets opened from here, closed with the dashboard; others stay.
    QList<QPointer<ChildWindow>> m_custos;
    planocompras::NumerosObra m_figuras;
};
