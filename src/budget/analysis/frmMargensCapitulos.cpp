#include "budget/analysis/frmMargensCapitulos.h"

#include "budget/engine/AvisoCiclos.h"
#include "budget/composition/ComposicaoGrelha.h"
#include "budget/engine/MargensOrcamento.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>

#include <exception>

namespace {

constexpr int kMargensCapitulosPergunta = 5390; // "todas as margens são iguais a 1.000, deseja gravar?"
constexpr int kMargensCapitulosCapitulo = 7455;
const QString kMargensCapitulosPai = QStringLiteral(".......");


QString margensCapitulosMoeda(double valor)
{
    return FuncoesPublicas::FormataNumero(valor, std::clamp(DecimaisMoeda, 0, 6)) + SimboloMoeda;
}

} // namespace

frmMargensCapitulos::frmMargensCapitulos(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmMargensCapitulos"), parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    CommandB::Propriedades botao;
    botao.Caption = Linguagens2::Traduz(240);
    Aplicar = new CommandB(botao, this);
    Aplicar->setObjectName(QStringLiteral("Aplicar"));
    botao.Caption = Linguagens2::Traduz(204);
    Ok = new CommandB(botao, this);
    Ok->setObjectName(QStringLiteral("Ok"));
    QLabel **labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6};
    for (int i = 0; i < 6; ++i) {
        *labels[i] = new QLabel(this);
        (*labels[i])->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    }
    Label5->setText(Linguagens2::Traduz(209));
    Label3->setText(Linguagens2::Traduz(211));
    Label2->setText(Linguagens2::Traduz(9570));
    connect(Aplicar, &CommandB::Click, this, [this] { Aplicar_Click(); });
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    CriaImagemAjuda();
    MSFG->setCols(NumColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    PrimeiraColunaEditavel = ColMargem;
    UltimaColunaEditavel = ColMargem;
    ModoGravacao = Gravacao::LinhasSeleccionadas;
    DefineBotoesDialogo(Aplicar, Ok);
}

void frmMargensCapitulos::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (!m_carregada)
        Form_Load();
}

void frmMargensCapitulos::Form_Load()
{
    m_carregada = true;
    m_aCarregar = true;
    const QString app = QStringLiteral("VidAdud"), seccao = QStringLiteral("Settings");
    const double altura = settings::GetSettingNumber(app, seccao, QStringLiteral("ControleMCH"), 8000);
    const double largura = settings::GetSettingNumber(app, seccao, QStringLiteral("ControleMCW"), 12200);
    ui::twips::setWidth(*this, largura);
    ui::twips::setHeight(*this, altura);
    setWindowTitle(Linguagens2::Traduz(4007));
    MSFG->setColAlignment(ColArt, ui::FlexGrid::flexAlignLeftTop);
    MSFG->setColAlignment(ColDescricao, ui::FlexGrid::flexAlignLeftTop);
    MSFG->setColAlignment(ColCusto, ui::FlexGrid::flexAlignRightBottom);
    const std::pair<int, QString> cabecalhos[] = {
        {ColId, Linguagens2::Traduz(3006)},    {ColOrdem, Linguagens2::Traduz(8112)},
        {ColArt, Linguagens2::Traduz(3029)},   {ColDescricao, Linguagens2::Traduz(3021)},
        {ColCusto, Linguagens2::Traduz(3047)}, {ColMargem, Linguagens2::Traduz(3048)}};
    for (const auto &[c, t] : cabecalhos)
        MSFG->setTextMatrix(0, c, t);
    CarregaCapitulos();
    m_aCarregar = false;
    Form_Resize();
}

bool frmMargensCapitulos::Bloqueado() const
{
    return OrcamentoBloqueado || !DbOrcamento.isOpen() || DbOrcamento.isReadOnly();
}

void frmMargensCapitulos::CarregaCapitulos()
{
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ACarregarGrelha = true;
    bool falhou = false;
    MargensCapitulos::Margens lidas;
    try {
        m_resumo = ResumoCapitulos::Le(DbOrcamento, ResumoCapitulos::Preco::Custo);
        lidas = MargensCapitulos::Le(DbOrcamento, m_resumo);
    } catch (const std::exception &erro) {
        qWarning() << "frmMargensCapitulos: the chapters could not be read:" << erro.what();
        m_resumo = ResumoCapitulos();
        lidas = {};
        falhou = true;
    }
    EsqueceRealce();
    const auto &capitulos = m_resumo.Capitulos();
    m_margens = lidas.porCapitulo;
    m_margens.resize(capitulos.size(), 1.0);
    MSFG->setRows(1);
    MSFG->setRows(1 + int(capitulos.size()));
    const int decimais = std::clamp(DecimaisMoeda, 0, 6);
    for (std::size_t i = 0; i < capitulos.size(); ++i) {
        const int r = int(i) + 1;
        const ResumoCapitulos::Linha &l = m_resumo.Linhas()[capitulos[i].linha];
        const int nivel = std::max(l.capitulo, 0);
        const QString recuo(6 * nivel, QLatin1Char(' '));
        MSFG->setRowData(r, l.id);
        MSFG->setTextMatrix(r, ColId, QString::number(l.id));
        MSFG->setTextMatrix(r, ColOrdem, QString::number(l.ordem));
        MSFG->setTextMatrix(r, ColArt, recuo + l.art);
        MSFG->setTextMatrix(r, ColDescricao, recuo + l.descricao);
        // The hyphens push deeper levels to the left in the right-aligned column.
        MSFG->setTextMatrix(r, ColCusto, FuncoesPublicas::FormataNumero(capitulos[i].total, decimais)
                                             + QString(4 * nivel, QLatin1Char('-')) + QLatin1Char(' '));
        if (capitulos[i].temSubCapitulos) {
            m_margens[i] = 0;
            MSFG->setTextMatrix(r, ColMargem, kMargensCapitulosPai);
        } else {
            MSFG->setTextMatrix(r, ColMargem, FuncoesPublicas::FormataNumero(m_margens[i], 3));
        }
        const int cor = CorNivelCapitulo(nivel);
        if (cor >= 0)
            MSFG->model().changeStyles(r, ColArt, r, ColCusto, [cor](ui::FlexCellStyle &s) { s.foreColor = cor; });
    }
    if (!capitulos.empty()) {
        const int fundo = RGB(230, 180, 100);
        MSFG->model().changeStyles(1, ColMargem, MSFG->Rows() - 1, ColMargem, [fundo](ui::FlexCellStyle &s) { s.backColor = fundo; });
        MSFG->select(1, ColDescricao, 1, ColDescricao);
    }
    Label6->setText(margensCapitulosMoeda(m_resumo.PrecoTotal()));
    MostraTotais();
    ACarregarGrelha = false;
    QApplication::restoreOverrideCursor();
    MSFG->setRedraw(redraw);
    if (falhou)
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    else if (!m_resumo.Ciclos().empty())
        MsgBoxCentrada::MostraMensagem(TextoAvisoCiclos(m_resumo.Ciclos()), MsgBoxCentrada::Aviso);
}

void frmMargensCapitulos::MostraTotais()
{
    double venda = 0;
    const auto &capitulos = m_resumo.Capitulos();
    for (std::size_t i = 0; i < capitulos.size() && i < m_margens.size(); ++i)
        if (m_margens[i] != 0)
            venda += m_margens[i] * capitulos[i].total;
    Label1->setText(margensCapitulosMoeda(venda));
    const double custo = m_resumo.PrecoTotal();
    if (custo != 0)
        Label4->setText(margensCapitulosMoeda(venda - custo) + QStringLiteral("  (")
                        + FuncoesPublicas::FormataNumero((venda / custo - 1) * 100, 1) + QStringLiteral("%) "));
}

bool frmMargensCapitulos::GravaCelula(int linha, int coluna, const QString &texto)
{
    if (coluna != ColMargem || linha < 1 || linha > int(m_margens.size()))
        return true;
    const std::size_t i = std::size_t(linha - 1);
    // A chapter holding sub-chapters takes its margins from them.
    if (m_resumo.Capitulos()[i].temSubCapitulos)
        return true;
    if (Bloqueado()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
        return false;
    }
    const std::optional<double> valor = FuncoesPublicas::AvaliaNumeroEscrito(texto);
    if (!valor)
        return false; // refused, and the user told why
    if (!(*valor > 0)) {
        MostraTotais();
        return true;
    }
    const double margem = FuncoesPublicas::ArredondaCasas(*valor, 3);
    try {
        const db::SaveResult gravado = MargensCapitulos::Grava(DbOrcamento, m_resumo, i, m_margens[i], margem);
        if (!MensagemGravacao::Avisa(gravado, {{QStringLiteral("Margem"), MSFG->TextMatrix(0, ColMargem).trimmed(),
                                                [](const db::Value &v) { return FuncoesPublicas::FormataNumero(v.toDouble(), 3); }}})) {
            Actualizar();
            return false;
        }
    } catch (const std::exception &erro) {
        ComposicaoGrelha::MostraFalhaEscrita("frmMargensCapitulos", erro);
        Actualizar();
        return false;
    }
    m_margens[i] = margem;
    MSFG->setTextMatrix(linha, ColMargem, FuncoesPublicas::FormataNumero(margem, 3));
    MostraTotais();
    return true;
}

void frmMargensCapitulos::Aplicar_Click()
{
    if (m_resumo.Capitulos().empty()) {
        close();
        return;
    }
    if (Bloqueado()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
        return;
    }
    const bool algumaDiferente = std::any_of(m_margens.begin(), m_margens.end(), [](double m) { return m != 0 && m != 1; });
    if (!algumaDiferente
        && MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kMargensCapitulosPergunta), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MargensCapitulos::Aplicacao aplicacao;
    try {
        aplicacao = MargensCapitulos::Aplica(DbOrcamento, m_resumo, m_margens);
    } catch (const std::exception &erro) {
        QApplication::restoreOverrideCursor();
        ComposicaoGrelha::MostraFalhaEscrita("frmMargensCapitulos", erro);
        return;
    }
    QApplication::restoreOverrideCursor();
    if (!aplicacao.aplicada()) {
        AvisaAplicacaoRecusada(aplicacao);
        Actualizar();
        return;
    }
    ChamaOperacao(WindowRegistry::find(QStringLiteral("frmArtigos")), "Actualizar");
    close();
}

void frmMargensCapitulos::AvisaAplicacaoRecusada(const MargensCapitulos::Aplicacao &aplicacao) const
{
    if (aplicacao.eliminada) {
        MensagemGravacao::AvisaEliminado();
        return;
    }
    // A line is named by its code, as the budget's list shows it, else by its description.
    const auto nome = [this](std::size_t i) {
        const ResumoCapitulos::Linha &l = m_resumo.Linhas()[i];
        return l.art.trimmed().isEmpty() ? l.descricao.trimmed() : l.art.trimmed();
    };
    std::vector<MensagemGravacao::LinhaAlterada> linhas;
    if (!aplicacao.capitulos.empty()) {
        for (const auto &[i, capitulo] : aplicacao.capitulos)
            linhas.push_back({nome(i), capitulo});
        MensagemGravacao::AvisaLinhasAlteradas(Linguagens2::Traduz(kMargensCapitulosCapitulo), linhas);
        return;
    }
    for (const auto &[i, margem] : aplicacao.margens)
        linhas.push_back({nome(i), FuncoesPublicas::FormataNumero(margem, 3)});
    MensagemGravacao::AvisaLinhasAlteradas(MSFG->TextMatrix(0, ColMargem).trimmed(), linhas);
}

void frmMargensCapitulos::Ok_Click()
{
    close();
}

void frmMargensCapitulos::Actualizar()
{
    CarregaCapitulos();
    MSFG->setCol(ColArt);
    TXT->hide();
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmMargensCapitulos::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColArt, ColArt);
}

void frmMargensCapitulos::Imprimir()
{
    FuncoesPublicas::PedeImpressao(this, QStringLiteral("Resumo"));
}

void frmMargensCapitulos::closeEvent(QCloseEvent *evento)
{
    JanelaGrelha::closeEvent(evento);
    if (!evento->isAccepted() || !m_carregada)
        return;
    const QString app = QStringLiteral("VidAdud"), seccao = QStringLiteral("Settings");
    settings::SaveSettingNumber(app, seccao, QStringLiteral("ControleMCH"), ui::twips::height(*this));
    settings::SaveSettingNumber(app, seccao, QStringLiteral("ControleMCW"), ui::twips::width(*this));
}

void frmMargensCapitulos::Form_Resize()
{
    if (m_aCarregar)
        return;
    namespace tw = ui::twips;
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    const int largura = tw::scaleWidth(*this);
    const int altura = tw::scaleHeight(*this);
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, nullptr, 1, 1, true);
    for (QWidget *w : std::initializer_list<QWidget *>{Ok, Aplicar, Label1, Label2, Label3, Label4, Label5, Label6})
        tw::setTop(*w, altura - 800 + 300);
    tw::setLeft(*Aplicar, 100);
    tw::setLeft(*Ok, 100 + tw::width(*Aplicar));
    if (Picture8)
        tw::move(*Picture8, largura - 450, altura - 780 + 300, 300, 300);
    // From right to left along the strip.
    int direita = largura - 450 - 150;
    for (auto [label, espaco] : std::initializer_list<std::pair<QLabel *, int>>{
             {Label1, 0}, {Label2, 0}, {Label4, 100}, {Label3, 0}, {Label6, 100}, {Label5, 0}}) {
        direita -= espaco;
        label->adjustSize();
        tw::setLeft(*label, direita - tw::width(*label));
        direita -= tw::width(*label);
    }
    const double w = std::max(tw::width(*MSFG) - 320, 0);
    const double partes[NumColunas] = {0, 0, 0.22, 0.50, 0.18, 0.10};
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, int(std::lround(partes[c] * w)));
    tw::setWidth(*Label, MSFG->ColWidth(ColDescricao));
    FuncoesPublicas::PosicionaBotoes(this, true);
    MSFG->setRedraw(redraw);
    DesenhaMoldura();
}
