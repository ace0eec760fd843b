/*
 * Lists the indicators in a grid, one row each, and edits the goals of one year at a time. load()
 * checks the right, reads m_indicadores and writes the columns that are the same in every year;
 * VScroll1_Change() then picks the year, and CarregaFlexGrid() fills the columns that depend on it
 * into m_ano and the grid. Grid row r, m_indicadores[r - 1] and m_ano.valores[r - 1] belong
 * together, and both loading and saving rely on that offset of one. A typed value goes through
 * LeValor() before GravaLinhas() writes it for the chosen rows.
 */
#include "indicators/quality/frmControleMetas.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "firm/Direitos.h"
#include "firm/Metas.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"

#include <QDebug>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>

namespace {

constexpr int kMetasNaoLe = 6325;
constexpr int kMetasSemAno = 6326;
constexpr int kMetasSemDireito = 6327;
constexpr int kMetasCasas = 6328;

const int metasCabecalhos[frmControleMetas::NumColunas] = {
    3006, 8203, 8204, 4137, 8205, 8206, 8207, 8208, 8209,
    8210, 8211};

// A failed open reaches the callers as an exception, so each of them calls this inside a try
// block. Only the write path goes through EsquemaControloCustos; a plain read opens the file read
// only.
db::Database metasAbre(const QString &pasta, bool escrita)
{
    if (escrita)
        return EsquemaControloCustos::AbreFicheiroFirma(EsquemaControloCustos::Base::Metas, pasta);
    return db::Database::open(Metas::CaminhoMetas(pasta), db::Database::Mode::ReadOnly);
}

// Null becomes an empty cell, so a missing goal can be told from a goal of 0. The decimals are
// clamped because LeValor() accepts counts up to 255.
QString metasNumero(const db::Value &v, int casas)
{
    return v.isNull() ? QString() : FuncoesPublicas::FormataNumero(v.toDouble(), std::clamp(casas, 0, Metas::MaximoCasasDecimais));
}

} // namespace

frmControleMetas::frmControleMetas(QWidget *parent)
    : JanelaIndicadores(QStringLiteral("frmControleMetas"), NumColunas, {"ControleMetasH", "ControleMetasV", 9000, 12000}, parent)
    , m_pasta(PastaControlo)
{
    setWindowTitle(Linguagens2::Traduz(8212));
    Ok->setCaption(Linguagens2::Traduz(116));
    VScroll1 = new QScrollBar(Qt::Horizontal, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setRange(PrimeiroAno, Relogio::Hoje().year() + 1);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setMinimumWidth(160);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setMinimumWidth(Label2->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8);
    // Connected after the range is set, and deaf until load() has begun, so that setting up the
    // bar does not read any goals.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int valor) {
        if (m_carregada)
            VScroll1_Change(valor);
    });
    // The range runs from perspective to weight, the same columns that LeValor() converts and
    // CamposGravados() names. The identifying columns and the year lie outside it.
    PrimeiraColunaEditavel = ColPerspetiva;
    UltimaColunaEditavel = ColPonderacao;
    // The narrow headers (perspective, column, decimals, weight) take what a whole word needs.
    Larguras = {0, 0.08, 0.06, 0.27, 0.06, 0.09, 0.10, 0.10, 0.07, 0.08, 0.09};
    AlturaCabecalho = 800;
    MSFG->setWordWrap(true);
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(metasCabecalhos[c]));
    DispoeJanela({VScroll1, Label2});
}

void frmControleMetas::showEvent(QShowEvent *evento)
{
    JanelaIndicadores::showEvent(evento);
    if (m_carregada)
        return;
    // The close waits for the next turn of the event loop, so the window is not closed in the
    // middle of its own show event.
    if (!load())
        QTimer::singleShot(0, this, [this] { close(); });
}

bool frmControleMetas::load()
{
    // Set before anything can fail: a show event that arrives while a message box is open must not
    // start a second load, and a failed load is not tried again on the next show.
    m_carregada = true;
    // An empty right means that the opener asked for no check.
    if (!m_direito.isEmpty() && !Direitos::TemAutorizacao(m_direito)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kMetasSemDireito), MsgBoxCentrada::Ok);
        return false;
    }
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    AjustaBotoes();
    try {
        // Opened for writing because tipometas may have to be created; a file that comes back read
        // only skips that step and is still read. The object ends with this block, before the
        // year's goals are read through another one.
        db::Database ficheiro = metasAbre(m_pasta, true);
        if (!ficheiro.isReadOnly() && EditorMetas::CriaTipoMetasSeFaltar(ficheiro))
            qInfo() << "Goals file upkeep: the table tipometas was created";
        // The list is taken with the current year and then kept for whichever year the bar shows.
        m_indicadores = EditorMetas::Indicadores(ficheiro, Relogio::Hoje().year());
    } catch (const std::exception &) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kMetasNaoLe).arg(Metas::CaminhoMetas(m_pasta)), MsgBoxCentrada::Ok);
        return false;
    }
    CarregaListaMetas();
    // m_carregada is already true, so without the blocker setValue() would run VScroll1_Change()
    // once by signal and again by the call below. The direct call is needed because a bar already
    // at this year would send no signal.
    const QSignalBlocker bloqueio(VScroll1);
    VScroll1->setValue(Relogio::Hoje().year());
    VScroll1_Change(VScroll1->value());
    return true;
}

// Sets the number of rows for the life of the window: 3 indicators give 4 rows, an empty list
// leaves the heading alone. CarregaFlexGrid() later leaves these three columns as they are.
void frmControleMetas::CarregaListaMetas()
{
    const CargaGrelha carga(*MSFG);
    MSFG->setRows(1 + int(m_indicadores.size()));
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const EditorMetas::Indicador &i = m_indicadores[std::size_t(r - 1)];
        MSFG->setTextMatrix(r, ColArea, i.area);
        MSFG->setTextMatrix(r, ColColuna, QString::number(i.coluna));
        MSFG->setTextMatrix(r, ColNome, Metas::TituloColuna(i.area, i.coluna));
    }
}

// Being public, it can be given a year outside the bar's range: 1990 becomes 2012. The bar is then
// corrected with its signals blocked, so the correction does not call this method again.
void frmControleMetas::VScroll1_Change(int valor)
{
    const int ano = std::clamp(valor, int(PrimeiroAno), Relogio::Hoje().year() + 1);
    if (VScroll1->value() != ano) {
        const QSignalBlocker bloqueio(VScroll1);
        VScroll1->setValue(ano);
    }
    Label2->setText(QString::number(ano));
    m_ano.ano = ano;
    Actualizar();
}

void frmControleMetas::CarregaFlexGrid()
{
    const CargaGrelha carga(*MSFG);
    // The year is carried over the reset so that, if the read fails, m_ano holds no values but
    // still matches the year on the bar; the rows then come out blank instead of showing another
    // year's goals.
    const int ano = m_ano.ano;
    m_ano = {};
    m_ano.ano = ano;
    try {
        db::Database ficheiro = metasAbre(m_pasta, false);
        m_ano = EditorMetas::CarregaAno(ficheiro, m_indicadores, ano);
    } catch (const std::exception &) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kMetasNaoLe).arg(Metas::CaminhoMetas(m_pasta)), MsgBoxCentrada::Ok);
    }
    for (int r = 1; r < MSFG->Rows(); ++r) {
        // Clears the id and everything from the year onwards, and keeps area, column and name,
        // which CarregaListaMetas() wrote only once.
        for (int c = ColId; c < NumColunas; ++c)
            if (c == ColId || c >= ColAno)
                MSFG->setTextMatrix(r, c, QString());
        const std::size_t k = std::size_t(r - 1);
        // An indicator without goals in this year keeps its cleared cells, the year included.
        if (k >= m_ano.valores.size() || !m_ano.valores[k])
            continue;
        const EditorMetas::Valores &v = *m_ano.valores[k];
        if (v.id)
            MSFG->setTextMatrix(r, ColId, QString::number(v.id));
        MSFG->setTextMatrix(r, ColAno, QString::number(ano));
        MSFG->setTextMatrix(r, ColPerspetiva, v.perspetiva);
        MSFG->setTextMatrix(r, ColTipo, v.tipo);
        MSFG->setTextMatrix(r, ColMeta, metasNumero(v.meta, v.casasDecimais));
        MSFG->setTextMatrix(r, ColMinimo, metasNumero(v.minimo, v.casasDecimais));
        MSFG->setTextMatrix(r, ColCasas, QString::number(v.casasDecimais));
        MSFG->setTextMatrix(r, ColPonderacao, QString::number(v.ponderacao));
        // The test looks at the goal as shown, not at v.meta. For such a row the minimum, decimals
        // and weight are blanked in the grid only; m_ano keeps their values.
        if (MSFG->TextMatrix(r, ColMeta) == QLatin1String("-1"))
            for (const int c : {ColMinimo, ColCasas, ColPonderacao})
                MSFG->setTextMatrix(r, c, QStringLiteral(" "));
    }
}

// Area and column identify a row whatever the year, for example "pagamentos|4". The id would not
// do, since it is blank where the year has no goals.
QString frmControleMetas::ChaveLinha(int linha) const
{
    return MSFG->TextMatrix(linha, ColArea) + QLatin1Char('|') + MSFG->TextMatrix(linha, ColColuna);
}

// Two kinds of empty result must be kept apart: nullopt refuses the input and nothing is saved,
// while a null db::Value is a valid result that empties the field.
std::optional<db::Value> frmControleMetas::LeValor(int coluna, const QString &texto) const
{
    // Comes before the test for blanks, so an emptied perspective or type is passed on as empty
    // text, not as null.
    if (coluna == ColPerspetiva || coluna == ColTipo)
        return db::Value(texto);
    if (texto.trimmed().isEmpty())
        return db::Value();
    if (coluna == ColCasas) {
        const std::optional<double> n = FuncoesPublicas::LeNumero(texto);
        // Whole numbers from 0 to 255 pass; 2.5 differs from its floor of 2 and is refused, and so
        // is 256.
        if (!n || *n < 0 || *n > 255 || *n != std::floor(*n)) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kMetasCasas), MsgBoxCentrada::Ok);
            return std::nullopt;
        }
        return db::Value(qint64(*n));
    }
    const std::optional<double> n = FuncoesPublicas::AvaliaNumeroEscrito(texto);
    if (!n)
        return std::nullopt;
    // The weight is kept whole, halves rounded away from zero: 2.5 is saved as 3.
    if (coluna == ColPonderacao)
        return db::Value(qint64(std::llround(*n)));
    return db::Value(*n);
}

bool frmControleMetas::GravaLinhas(const std::vector<int> &linhas, int coluna, const QString &texto)
{
    // Converted once for all the rows, before the file is opened, so refused input never touches
    // the file.
    const std::optional<db::Value> valor = LeValor(coluna, texto);
    if (!valor)
        return false;
    // Grid rows become positions in m_indicadores: row 1 is position 0. The heading row and rows
    // past the list are dropped.
    std::vector<std::size_t> posicoes;
    for (const int r : linhas)
        if (r >= 1 && std::size_t(r - 1) < m_indicadores.size())
            posicoes.push_back(std::size_t(r - 1));
    try {
        db::Database ficheiro = metasAbre(m_pasta, true);
        const EditorMetas::Gravacao g = EditorMetas::Grava(ficheiro, m_ano, m_indicadores, posicoes, coluna, *valor);
        // This case has its own message and returns before Avisa(), so the user gets one message
        // and not two.
        if (g.semMetas) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kMetasSemAno), MsgBoxCentrada::Ok);
            return false;
        }
        return MensagemGravacao::Avisa(g.resultado, CamposGravados());
    } catch (const std::exception &erro) {
        AvisaFalhaEscrita(erro);
        return false;
    }
}

std::vector<MensagemGravacao::Campo> frmControleMetas::CamposGravados() const
{
    std::vector<MensagemGravacao::Campo> campos;
    // The decimals come from the grid's current row, and 2 is used where that row has no values.
    // One count serves the goal and the minimum in the whole message.
    const int casas = MSFG->Row() >= 1 && std::size_t(MSFG->Row() - 1) < m_ano.valores.size() && m_ano.valores[std::size_t(MSFG->Row() - 1)]
                          ? m_ano.valores[std::size_t(MSFG->Row() - 1)]->casasDecimais
                          : 2;
    for (int c = ColPerspetiva; c < NumColunas; ++c) {
        MensagemGravacao::Campo campo{EditorMetas::Campo(c), Linguagens2::Traduz(metasCabecalhos[c]), {}};
        if (c == ColMeta || c == ColMinimo)
            campo.mostra = [casas](const db::Value &v) { return metasNumero(v, casas); };
        else if (c == ColCasas || c == ColPonderacao)
            campo.mostra = [](const db::Value &v) { return QString::number(v.toLong()); };
        campos.push_back(std::move(campo));
    }
    return campos;
}
