#include "budget/pickers/frmInserirRecursos2.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QRadioButton>

frmInserirRecursos2::frmInserirRecursos2(QWidget *parent)
    : frmInserirRecursos(QStringLiteral("frmInserirRecursos2"), parent)
{
    Docado = true;
    Label1 = new QLabel(Linguagens2::Traduz(9724), m_topo);
    Label1->setObjectName(QStringLiteral("Label1"));
}

void frmInserirRecursos2::showEvent(QShowEvent *evento)
{
    // The type is shared with lists that know more values than the five types (every type, the
    // works lists' views): the picker then opens on the materials.
    if (OpcaoFiltro < 0 || OpcaoFiltro > 4)
        OpcaoFiltro = 0;
    frmInserirRecursos::showEvent(evento);
}

int frmInserirRecursos2::DecimaisPreco() const
{
    return DecimaisMoeda;
}

QStringList frmInserirRecursos2::MenuOcultas() const
{
    return {QStringLiteral("copiarparabasededados"), QStringLiteral("copiar"), QStringLiteral("colar")};
}

void frmInserirRecursos2::Form_Resize()
{
    namespace tw = ui::twips;
    tw::move(*Label1, 0, 0, 1200, 270);
    for (int i = 0; i < 5; ++i)
        tw::move(*Option1[std::size_t(i)], 1260 + i * 760, 0, 740, 270);
    JanelaSeletor::Form_Resize();
}

void frmInserirRecursos2::Option1_Click(int indice)
{
    if (ACarregar || ACarregarLista)
        return;
    // The marks stay: resources of several types go to the panel together.
    OpcaoFiltro = indice;
    MostraTipo();
    AtualizaCabecalhoTipo();
    Carrega();
    if (MSFG->Rows() > 1)
        MSFG->select(1, ColNome, 1, ColNome);
    MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}
