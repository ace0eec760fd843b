#pragma once

// The planning dashboard of one site: the purchases its plan calls for with their deadlines and
// late colours, the site's delay against its term, and the commands that open its other planning
// windows. Each opening is a window of its own, latched to the site it was opened for.

#include "common/ChildWindow.h"
#include "planning/siteplans/SiteFigures.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class CommandB;
class QLabel;
class QToolButton;

namespace ui {
class FlexGrid;
}

class frmControleCompras final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QString link MEMBER link)
    Q_PROPERTY(QString CODIGOOBRA MEMBER CODIGOOBRA)
    Q_PROPERTY(QString dirobra MEMBER dirobra)
    Q_PROPERTY(bool Maximiza MEMBER Maximiza)
    Q_PROPERTY(bool Imprimirdireto MEMBER Imprimirdireto)

public:
    static constexpr int Colunas = 15;

    frmControleCompras();

    // The plan file as the works register stores it, inside the works folder.
    QString link;
    QString CODIGOOBRA;
    QString dirobra;
    bool Maximiza = false;
    bool Imprimirdireto = false;

    ui::FlexGrid *MSFG = nullptr;
    CommandB *Ok = nullptr;
    CommandB *AbrirProject = nullptr;
    CommandB *PlanoSemanal = nullptr;
    CommandB *Historico = nullptr;
    CommandB *ControleCustos = nullptr;
    CommandB *UserControl13 = nullptr;
    CommandB *ComandoAtraso = nullptr;
    QToolButton *Image1 = nullptr; // the delay history chart
    QLabel *LabelProject = nullptr;
    QLabel *Label2 = nullptr;

    // What the last load found.
    const planocompras::SiteFigures &Figuras() const { return m_figuras; }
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

    void Ok_Click();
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
    void Titulos();
    void LarguraColunas();
    void Mensagem(const QString &texto);
    bool m_carregado = false;
    // The cost sheets opened from here, closed with the dashboard; others stay.
    QList<QPointer<ChildWindow>> m_custos;
    planocompras::SiteFigures m_figuras;
};
