#include "reports/frmSeleccionarAutos.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "reports/TabelaAutos.h"
#include "reports/TextosAutos.h"

#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int seleccionarColunas = 9;
constexpr int seleccionarFundo = RGB(220, 230, 180);
constexpr int seleccionarEscolhida = RGB(0, 0, 255);
// The editor's grid: data from row 2.
constexpr int seleccionarPrimeiraLinha = 2;

bool seleccionarVerdade(const QString &texto)
{
    const QString t = texto.trimmed();
    return t == QLatin1String("1") || t == QLatin1String("-1") || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

} // namespace

frmSeleccionarAutos::frmSeleccionarAutos(QWidget *parent) : ChildWindow(QStringLiteral("frmSeleccionarAutos"), parent)
{
    using Linguagens2::Traduz;
    setTag(QString::fromLatin1(TagGestaoObras));
    setWindowTitle(QStringLiteral("Selecionar Artigos a Imprimir"));
    resize(ui::twips::toPixelsX(12000), ui::twips::toPixelsY(8000));

    MSFG = new ui::FlexGrid(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setCols(seleccionarColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setBackColor(seleccionarFundo);
    CommandB::Propriedades botao;
    botao.Caption = Traduz(221);
    Ok = new CommandB(botao, this);
    Ok->setObjectName(QStringLiteral("Ok"));
    botao.Caption = Traduz(220);
    Cancelar = new CommandB(botao, this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Command1 = new QPushButton(QStringLiteral("default"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command1->setFixedSize(0, 0);
    Label = new QLabel(this);
    Label->setObjectName(QStringLiteral("Label"));
    Label->setWordWrap(true);
    Label->hide();

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Cancelar);
    botoes->addWidget(Ok);
    botoes->addWidget(Command1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MSFG, 1);
    layout->addLayout(botoes);

    const QString titulos[seleccionarColunas] = {QString(),    Traduz(3029), Traduz(3021),
                                                 Traduz(3009), Traduz(3041), Traduz(3011),
                                                 Traduz(3012), QStringLiteral("Bold"), QStringLiteral("Capitulo")};
    for (int c = 0; c < seleccionarColunas; ++c) {
        MSFG->setTextMatrix(0, c, titulos[c]);
        MSFG->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    }
    MSFG->model().changeStyles(0, 0, 0, seleccionarColunas - 1, [](ui::FlexCellStyle &s) { s.bold = 1; });
    AjustaColunas();

    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { MSFG->setFocus(); });
    connect(MSFG, &ui::FlexGrid::MouseDown, this, &frmSeleccionarAutos::MSFG_MouseDown);
}

void frmSeleccionarAutos::AjustaColunas()
{
    const double partes[seleccionarColunas] = {0, 0.11, 0.40, 0.07, 0.12, 0.15, 0.15, 0, 0};
    const double w = std::max(0, ui::twips::fromPixelsX(MSFG->width()) - 320);
    for (int c = 0; c < seleccionarColunas; ++c)
        MSFG->setColWidth(c, int(std::lround(partes[c] * w)));
    Label->setFixedWidth(std::max(1, ui::twips::toPixelsX(MSFG->ColWidth(2))));
}

void frmSeleccionarAutos::resizeEvent(QResizeEvent *evento)
{
    ChildWindow::resizeEvent(evento);
    AjustaColunas();
}

void frmSeleccionarAutos::showEvent(QShowEvent *evento)
{
    Form_Load();
    ChildWindow::showEvent(evento);
}

int frmSeleccionarAutos::NumeroAuto() const
{
    const QVariant n = LePropriedade(frm_Autos, "AutoMostrado");
    return n.isValid() ? n.toInt() : AutoActual;
}

void frmSeleccionarAutos::Form_Load()
{
    if (m_carregada)
        return;
    m_carregada = true;
    Cancela = true;
    if (LarguraPrincipal > 0 && AlturaPrincipal > 0)
        ui::twips::move(*this, EsquerdaPrincipal + 0.05 * LarguraPrincipal, TopoPrincipal + 0.025 * AlturaPrincipal,
                        0.9 * LarguraPrincipal, 0.95 * AlturaPrincipal);
    CarregaArtigos();
    if (ImpressaoDirecta)
        GravaSelecao();
}

void frmSeleccionarAutos::CarregaArtigos()
{
    m_linhas.clear();
    const auto *editor = frm_Autos ? frm_Autos->findChild<ui::FlexGrid *>(QStringLiteral("MSFG")) : nullptr;
    if (!editor)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool antes = ACarregarGrelha;
    ACarregarGrelha = true;
    const int linhas = std::max(0, editor->Rows() - seleccionarPrimeiraLinha);
    MSFG->setRedraw(false);
    MSFG->setRows(linhas + 1);
    m_linhas.assign(std::size_t(linhas), SelecaoAutos::Linha{});
    for (int r = 1; r <= linhas; ++r) {
        const int e = r + seleccionarPrimeiraLinha - 1;
        SelecaoAutos::Linha &l = m_linhas[std::size_t(r - 1)];
        // Paired with its line by the ID the editor keeps in its first column, whatever it hides.
        l.id = editor->TextMatrix(e, 0).toLongLong();
        l.capitulo = seleccionarVerdade(editor->TextMatrix(e, 9));
        l.nivel = editor->TextMatrix(e, 10).trimmed().toInt();
        l.numero = editor->TextMatrix(e, 2);
        const int fontes[] = {2, 3, 4, 13, 7, 14};
        for (int c = 1; c <= 6; ++c)
            MSFG->setTextMatrix(r, c, editor->TextMatrix(e, fontes[c - 1]));
        MSFG->setTextMatrix(r, 7, l.capitulo ? QStringLiteral("True") : QStringLiteral("False"));
        MSFG->setTextMatrix(r, 8, editor->TextMatrix(e, 10));
        Label->setText(MSFG->TextMatrix(r, 2) + QStringLiteral("...."));
        MSFG->setRowHeight(r, ui::twips::fromPixelsY(std::max(Label->heightForWidth(Label->width()), 0)) + 100);
    }
    const int n = NumeroAuto();
    if (DbAutos.isOpen() && n >= 1 && n <= TabelaAutos::MaximoAutos) {
        try {
            SelecaoAutos::LeMarcas(DbAutos, QStringLiteral("Artigos"), TabelaAutos::CampoSelecao(n), m_linhas);
        } catch (const std::exception &erro) {
            // Without the stored marks the rows open as measured; nothing is lost.
            qWarning() << "frmSeleccionarAutos: the stored choice could not be read:" << erro.what();
        }
    }
    for (int r = 1; r <= linhas; ++r) {
        SelecaoAutos::Linha &l = m_linhas[std::size_t(r - 1)];
        const std::optional<double> q =
            FuncoesPublicas::LeNumero(editor->TextMatrix(r + seleccionarPrimeiraLinha - 1, 13).trimmed());
        l.escolhida = (q && *q != 0) || l.guardada;
    }
    SelecaoAutos::MarcaCapitulos(m_linhas);
    SelecaoAutos::MarcaArtigosPai(m_linhas);
    for (int r = 1; r <= linhas; ++r)
        PintaLinha(r, false);
    MSFG->setRedraw(true);
    ACarregarGrelha = antes;
    QGuiApplication::restoreOverrideCursor();
}

bool frmSeleccionarAutos::Escolhida(int r) const
{
    return r >= 1 && std::size_t(r) <= m_linhas.size() && m_linhas[std::size_t(r - 1)].escolhida;
}

void frmSeleccionarAutos::PintaLinha(int r, bool porToque)
{
    const SelecaoAutos::Linha &l = m_linhas[std::size_t(r - 1)];
    int fundo = seleccionarEscolhida;
    int texto = l.capitulo ? RGB(0, 255, 0) : RGB(255, 255, 255);
    if (!l.escolhida) {
        fundo = l.capitulo ? CorCapitulo : (porToque ? seleccionarFundo : -1);
        texto = RGB(0, 0, 0);
    }
    const bool capitulo = l.capitulo;
    MSFG->model().changeStyles(r, 1, r, seleccionarColunas - 1, [=](ui::FlexCellStyle &s) {
        s.backColor = fundo;
        s.foreColor = texto;
        if (capitulo) {
            s.bold = 1;
            s.fontSize = float(TamanhoFonteGeral > 0 ? TamanhoFonteGeral + 1.5 : 9.5);
        }
    });
}

void frmSeleccionarAutos::MSFG_MouseDown(int, int, double, double)
{
    const int r = MSFG->Row();
    if (r < 1 || std::size_t(r) > m_linhas.size())
        return;
    // A press toggles the row under it alone.
    MSFG->select(r, 1, r, 6);
    m_linhas[std::size_t(r - 1)].escolhida = !m_linhas[std::size_t(r - 1)].escolhida;
    PintaLinha(r, true);
}

void frmSeleccionarAutos::MouseWheel(int, int rotation, int, int)
{
    if (rotation <= 0)
        MSFG->setTopRow(std::min(MSFG->TopRow() + 3, MSFG->Rows() - 1));
    else
        MSFG->setTopRow(std::max(MSFG->TopRow() - 3, MSFG->FixedRows()));
}

bool frmSeleccionarAutos::GravaSelecao()
{
    LinhasImprimir.clear();
    for (std::size_t k = 0; k < m_linhas.size(); ++k)
        LinhasImprimir.set(int(k) + 1, m_linhas[k].escolhida);
    Cancela = false;
    // A read-only file keeps its marks: the choice serves this printout alone.
    const int n = NumeroAuto();
    if (!DbAutos.isOpen() || DbAutos.isReadOnly() || n < 1 || n > TabelaAutos::MaximoAutos)
        return true;
    try {
        SelecaoAutos::GravaMarcas(DbAutos, QStringLiteral("Artigos"), TabelaAutos::CampoSelecao(n), m_linhas);
    } catch (const std::exception &erro) {
        qWarning() << "frmSeleccionarAutos: the choice could not be stored:" << erro.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosAutos::SelecaoNaoGravada), 48);
        return false;
    }
    return true;
}

void frmSeleccionarAutos::Ok_Click()
{
    GravaSelecao();
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("SelecionarAutosH"),
                          QString::number(ui::twips::fromPixelsY(height())));
    close();
}

void frmSeleccionarAutos::Cancelar_Click()
{
    close();
}
