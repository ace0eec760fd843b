// The plan's views, chosen by the option buttons of the bottom strip (four main views, three of
// them with a frame of sub-views), and the export of the plan as a plan file.

#include "planning/chapterplan/frmPlanoCapitulos.h"

#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "planning/chapterplan/PainelTarefa.h"
#include "planning/schedule/PlanExport.h"
#include "platform/office/ProjectPlan.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QRadioButton>
#include <QScrollBar>

#include <exception>

using namespace planning;

namespace {

namespace tw = ui::twips;

constexpr int kTextoExportar = 557, kTextoPerguntaExportar = 570, kTextoExportacaoFalhou = 6466;
constexpr int kTextoTrabalhos = 550, kTextoMOEQ = 551, kTextoPagamentos = 552, kTextoAtribuicaoRecursos = 553,
              kTextoMaoObra = 554, kTextoEquipamentos = 555, kTextoDistribuicao = 556;

// The sub-view of each index of Option4.
constexpr VistaPlano kSubVistas[7] = {VistaPlano::AtribuicaoRecursos, VistaPlano::PlanoMaoObra,   VistaPlano::PlanoEquipamentos,
                                      VistaPlano::DistribuicaoValores, VistaPlano::TabelaPagamentos, VistaPlano::AtribuicaoCompras,
                                      VistaPlano::TabelaCompras};

QRadioButton *opcao(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *o = new QRadioButton(texto, pai);
    o->setObjectName(nome);
    return o;
}

// Freezes the window's drawing and shows the hourglass while a view is built.
class VistaCongelada
{
public:
    explicit VistaCongelada(QWidget &janela) : m_desenho(janela) { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~VistaCongelada() { QApplication::restoreOverrideCursor(); }
    VistaCongelada(const VistaCongelada &) = delete;
    VistaCongelada &operator=(const VistaCongelada &) = delete;

private:
    JanelaPrincipal::DesenhoSuspenso m_desenho;
};

// A frame of sub-views: its options one above the other.
QWidget *moldura(const QString &nome, QWidget *pai, std::initializer_list<QRadioButton *> opcoes)
{
    auto *f = new QWidget(pai);
    f->setObjectName(nome);
    auto *l = new QVBoxLayout(f);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    for (QRadioButton *o : opcoes) {
        o->setParent(f);
        l->addWidget(o);
    }
    f->hide();
    return f;
}

} // namespace

void frmPlanoCapitulos::CriaControlosVistas()
{
    BarraVistas = new QWidget(this);
    BarraVistas->setObjectName(QStringLiteral("BarraVistas"));
    Option1 = opcao(QStringLiteral("Option1"), Linguagens2::Traduz(kTextoTrabalhos), BarraVistas);
    Option2 = opcao(QStringLiteral("Option2"), Linguagens2::Traduz(kTextoPagamentos), BarraVistas);
    Option3 = opcao(QStringLiteral("Option3"), Linguagens2::Traduz(kTextoMOEQ), BarraVistas);
    Option5 = opcao(QStringLiteral("Option5"), Linguagens2::Traduz(7216), BarraVistas);
    const QString sub[7] = {Linguagens2::Traduz(kTextoAtribuicaoRecursos), Linguagens2::Traduz(kTextoMaoObra),
                            Linguagens2::Traduz(kTextoEquipamentos),       Linguagens2::Traduz(kTextoDistribuicao),
                            Linguagens2::Traduz(kTextoPagamentos),         Linguagens2::Traduz(9390),
                            Linguagens2::Traduz(7216)};
    for (int i = 0; i < 7; ++i)
        Option4[std::size_t(i)] = opcao(QStringLiteral("Option4_%1").arg(i), sub[i], BarraVistas);
    Frame1 = moldura(QStringLiteral("Frame1"), this, {Option4[0], Option4[1], Option4[2]});
    Frame2 = moldura(QStringLiteral("Frame2"), this, {Option4[3], Option4[4]});
    Frame4 = moldura(QStringLiteral("Frame4"), this, {Option4[5], Option4[6]});
    auto *linha = new QHBoxLayout(BarraVistas);
    linha->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton *o : {Option1, Option2, Option3, Option5})
        linha->addWidget(o);
    linha->addStretch(1);
    Option1->setChecked(true);

    CommandB::Propriedades botao;
    botao.FaceEstilo = true;
    botao.Caption = Linguagens2::Traduz(kTextoExportar);
    Exportar = new CommandB(botao, this);
    Exportar->setObjectName(QStringLiteral("Exportar"));

    connect(Option1, &QRadioButton::clicked, this, [this] { GuardaEvento(objectName(), "Option1_Click", [&] { Option1_Click(); }); });
    connect(Option2, &QRadioButton::clicked, this, [this] { GuardaEvento(objectName(), "Option2_Click", [&] { Option2_Click(); }); });
    connect(Option3, &QRadioButton::clicked, this, [this] { GuardaEvento(objectName(), "Option3_Click", [&] { Option3_Click(); }); });
    connect(Option5, &QRadioButton::clicked, this, [this] { GuardaEvento(objectName(), "Option5_Click", [&] { Option5_Click(); }); });
    for (int i = 0; i < 7; ++i)
        connect(Option4[std::size_t(i)], &QRadioButton::clicked, this,
                [this, i] { GuardaEvento(objectName(), "Option4_Click", [&] { Option4_Click(i); }); });
    connect(Exportar, &CommandB::Click, this, [this] { GuardaEvento(objectName(), "Exportar_Click", [&] { Exportar_Click(); }); });
}

void frmPlanoCapitulos::PosicionaVistas(int topo)
{
    // The purchase views exist only for a plan version.
    Option5->setVisible(m_planeamentoId > 0);
    const int largura = tw::fromPixelsX(BarraVistas->sizeHint().width());
    tw::move(*BarraVistas, 200, topo, largura, 400);
    // The sub-views stand to the right of the main options and the date buttons, above the
    // commands of the last row.
    const int x = std::max(200 + largura, tw::left(*prazo) + tw::width(*prazo)) + 200;
    for (QWidget *f : {Frame1, Frame2, Frame4})
        tw::move(*f, x, topo - 50, tw::fromPixelsX(f->sizeHint().width()), std::max(tw::top(*Atualizar) - topo, 400));
    tw::move(*Exportar, std::max(tw::left(*Atualizar) - 2900, 0), tw::top(*Atualizar), 2700, 400);
}

void frmPlanoCapitulos::VistaPrincipal(VistaPlano vista, QWidget *frame)
{
    if (!m_carregada)
        return;
    {
        VistaCongelada congelada(*this);
        for (QWidget *f : {Frame1, Frame2, Frame4})
            f->setVisible(f == frame);
        Combo4->setEnabled(true);
        SetView(vista);
        HScroll1->setValue(0);
        Actualizar();
        EsqueceRealce();
        if (MSFG->Rows() > 1) {
            if (vista == VistaPlano::AtribuicaoCompras)
                MSFG->setTopRow(1);
            MSFG->setRow(1);
            MSFG->setCol(1);
        }
    }
    DesenhaMoldura();
}

void frmPlanoCapitulos::Option1_Click()
{
    VistaPrincipal(VistaPlano::Trabalhos, nullptr);
}

void frmPlanoCapitulos::Option2_Click()
{
    // The payment plan opens on its value distribution, as its first sub-view.
    if (!m_carregada)
        return;
    for (QWidget *f : {Frame1, Frame2, Frame4})
        f->setVisible(f == Frame2);
    Option4[3]->setChecked(true);
    Option4_Click(3);
}

void frmPlanoCapitulos::Option3_Click()
{
    Option4[0]->setChecked(true);
    VistaPrincipal(VistaPlano::AtribuicaoRecursos, Frame1);
}

void frmPlanoCapitulos::Option5_Click()
{
    if (m_planeamentoId <= 0)
        return;
    Option4[5]->setChecked(true);
    VistaPrincipal(VistaPlano::AtribuicaoCompras, Frame4);
}

void frmPlanoCapitulos::Option4_Click(int Index)
{
    if (!m_carregada || Index < 0 || Index > 6)
        return;
    // The purchase views belong to a plan version only.
    if ((Index == 5 || Index == 6) && m_planeamentoId <= 0)
        return;
    {
        VistaCongelada congelada(*this);
        Combo4->setEnabled(true);
        VScroll6->hide();
        const VistaPlano vista = kSubVistas[Index];
        SetView(vista);
        // The chart views rebuild through the refresh; the tables were built by SetView.
        if (Index == 0 || Index == 3 || Index == 5) {
            HScroll1->setValue(0);
            Actualizar();
        }
        EsqueceRealce();
        // A hidden first row leaves the second one current.
        if (MSFG->Rows() > 1)
            MSFG->setRow(MSFG->RowHeight(1) == 0 && MSFG->Rows() > 2 ? 2 : 1);
    }
    DesenhaMoldura();
}

void frmPlanoCapitulos::Exportar_Click()
{
    if (!m_carregada)
        return;
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoPerguntaExportar), 4 + 32) != 6)
        return;
    const QString inicial = QFileInfo(CaminhoOrcamento).dir().filePath(QFileInfo(CaminhoOrcamento).completeBaseName() + QStringLiteral(".xml"));
    const std::optional<QString> destino =
        ui::dialogHost().saveFile(Linguagens2::Traduz(kTextoExportar), inicial, QStringLiteral("Project XML (*.xml)"));
    if (!destino || destino->trimmed().isEmpty())
        return;
    // Only the rows of tasks and sub-tasks are tasks of the file.
    std::vector<LinhaExportacao> linhas;
    for (const LinhaPlano &l : m_modelo.todas())
        if (l.tipo == TipoLinhaPlano::Capitulo || l.tipo == TipoLinhaPlano::SubTarefa)
            linhas.push_back({{l.id, l.tipo == TipoLinhaPlano::SubTarefa}, l.nome, l.inicio, l.temDuracao ? l.duracao : 0, l.valor, l.nivel});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool gravado = false;
    try {
        office::ProjectPlan plano;
        exportaPlano(DbOrcamento, PlanTables::forPlan(m_planeamentoId), linhas, m_datainicioprojeto, plano);
        gravado = plano.saveAs(*destino);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoCapitulos: the plan could not be exported:" << erro.what();
    }
    QApplication::restoreOverrideCursor();
    if (!gravado)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoExportacaoFalhou).arg(*destino), 48);
}
