/*
 * Edits the list of awarded works of one month in a grid whose rows mirror m_linhas, the records
 * as last read. Loading goes through the base class, which turns the month label into m_mes and
 * then calls CarregaFlexGrid. A typed cell comes back through GravaLinhas, and the buttons that
 * change the list go through AlteraCarteira; both paths end in a reload, so the grid follows what
 * is stored. The store is opened anew for each operation and not kept between them. Without a
 * month in m_mes the list stays empty and the buttons that need a month do nothing.
 */
#include "indicators/monthly/frmControleObrasAdj.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MesTexto.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/AvisosControlo.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "tenders/data/ObrasAdjudicadas.h"
#include "tenders/data/RegistoOrcamentos.h"

#include <QLabel>

namespace {

constexpr int kAdjCopiaPergunta = 6329;
constexpr int kAdjContinuar = 615;
constexpr int kAdjEliminaPergunta = 6330;
constexpr int kAdjContagem = 6339;

// Text numbers of the headings, in the order of Coluna, because the constructor uses the column
// number as the index.
const int adjCabecalhos[frmControleObrasAdj::NumColunas] = {3006, 3020, 7237, 8464};

// The stored Id a row holds; nothing for a row without one.
std::optional<qint64> adjId(const ui::FlexGrid &grelha, int linha)
{
    // Empty or non-numeric text leaves ok false, and zero or a negative number is refused too, so
    // callers only ever get an Id that can belong to a stored record.
    bool ok = false;
    const qint64 id = grelha.TextMatrix(linha, frmControleObrasAdj::ColId).toLongLong(&ok);
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace

frmControleObrasAdj::frmControleObrasAdj(QWidget *parent)
    : JanelaIndicadores(QStringLiteral("frmControleObrasAdj"), NumColunas, {"ControleObrasAdjH", "ControleObrasAdjV", 3000, 5000},
                        parent)
{
    setWindowTitle(Linguagens2::Traduz(8471));
    Copiar = CommandB::Novo(Linguagens2::Traduz(8202), "Copiar", this);
    Importar = CommandB::Novo(Linguagens2::Traduz(8472), "Importar", this);
    Eliminar = CommandB::Novo(Linguagens2::Traduz(315), "Eliminar", this);
    Inserir = CommandB::Novo(Linguagens2::Traduz(318), "Inserir", this);
    const QString nome = objectName();
    connect(Copiar, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Copiar_Click", [&] { Copiar_Click(); }); });
    connect(Importar, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Importar_Click", [&] { Importar_Click(); }); });
    connect(Eliminar, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Eliminar_Click", [&] { Eliminar_Click(); }); });
    connect(Inserir, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Inserir_Click", [&] { Inserir_Click(); }); });
    // Typing is limited to the name and the value. The shares that follow give Id and Data no
    // width, which hides them, yet the Id text stays in the grid for adjId to read.
    PrimeiraColunaEditavel = ColObra;
    UltimaColunaEditavel = ColValor;
    Larguras = {0, 0, 0.7, 0.3};
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(adjCabecalhos[c]));
    for (int c = 1; c < NumColunas; ++c)
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    // Comes after the buttons are created: it puts them in the layout and measures the captions of
    // the buttons that exist at that moment.
    DispoeJanela({Copiar, Importar, Eliminar, Inserir});
}

bool frmControleObrasAdj::load()
{
    // Set before the load and whatever its result, so a window loaded by its opener is not read a
    // second time by showEvent, and a label that names no month is not tried again there.
    m_carregada = true;
    return CarregaMes(m_data, m_mes);
}

void frmControleObrasAdj::showEvent(QShowEvent *evento)
{
    JanelaIndicadores::showEvent(evento);
    if (!m_carregada)
        load();
}

void frmControleObrasAdj::CarregaFlexGrid()
{
    const CargaGrelha carga(*MSFG);
    Label->hide();
    // Back to the heading row alone, so that a missing month or a failed read leaves an empty list
    // and not the rows of an earlier load.
    MSFG->setRows(1);
    if (!m_mes)
        return;
    std::vector<ObrasAdjudicadas::Linha> &linhas = m_linhas;
    // Emptied before the read: after a failure GravaLinhas finds no record to compare with and
    // writes nothing.
    linhas.clear();
    try {
        db::Database base = ObrasAdjudicadas::Abre(PastaControlo);
        linhas = ObrasAdjudicadas(base).LinhasMes(*m_mes);
    } catch (const std::exception &erro) {
        BaseControlo::AvisaFalha(erro, ObrasAdjudicadas::CaminhoFicheiro(PastaControlo));
        return;
    }
    // Grid row r shows linhas[r - 1], row 0 being the headings: three records make four rows, and
    // row 3 shows linhas[2].
    MSFG->setRows(1 + int(linhas.size()));
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const ObrasAdjudicadas::Linha &l = linhas[std::size_t(r - 1)];
        MSFG->setTextMatrix(r, ColId, QString::number(l.id));
        MSFG->setTextMatrix(r, ColObra, l.obra);
        // A record without a value gets an empty cell, which keeps it apart from a value of 0.
        MSFG->setTextMatrix(r, ColValor, l.valor ? FuncoesPublicas::FormataNumero(*l.valor, 0) : QString());
    }
}

bool frmControleObrasAdj::GravaLinhas(const std::vector<int> &linhas, int coluna, const QString &texto)
{
    if (coluna != ColObra && coluna != ColValor)
        return false;
    // Only the edited field is written: a new name keeps the value, a new value keeps the name.
    db::Value valor = texto;
    // The number is worked out before the store is opened, so text that gives none ends here with
    // nothing touched. The one result goes to all the rows of a fill.
    if (coluna == ColValor) {
        const std::optional<double> numero = FuncoesPublicas::AvaliaNumeroEscrito(texto);
        if (!numero)
            return false;
        valor = *numero;
    }
    // The rows as the month was read, which the save compares with.
    std::vector<ObrasAdjudicadas::Linha> lidas;
    // Records are found by Id and not by row position; a row without a valid Id, or whose Id was
    // not in the last read, is left out.
    for (const int r : linhas)
        if (const std::optional<qint64> id = adjId(*MSFG, r))
            for (const ObrasAdjudicadas::Linha &l : m_linhas)
                if (l.id == *id)
                    lidas.push_back(l);
    if (lidas.empty())
        return false;
    const ObrasAdjudicadas::Campo campo = coluna == ColObra ? ObrasAdjudicadas::Campo::obraadj : ObrasAdjudicadas::Campo::valoradj;
    db::SaveResult r;
    try {
        db::Database base = ObrasAdjudicadas::Abre(PastaControlo);
        ObrasAdjudicadas adj(base);
        // One transaction spans the whole fill, and the commit below runs only if the last result
        // was a save. With five rows and the third refused, the loop stops there and the two
        // already updated are not committed.
        db::Transaction transaccao(base);
        for (const ObrasAdjudicadas::Linha &l : lidas) {
            r = adj.ActualizaCampo(l, campo, valor);
            // Refused for one row, nothing of the fill is kept.
            if (!r.saved())
                break;
        }
        if (r.saved())
            transaccao.commit();
    } catch (const std::exception &erro) {
        AvisaFalhaEscrita(erro);
        return false;
    }
    // Refused, the reload that follows shows the month as stored.
    return MensagemGravacao::Avisa(r, {{QStringLiteral("obraadj"), MSFG->TextMatrix(0, ColObra), {}},
                                       {QStringLiteral("valoradj"), MSFG->TextMatrix(0, ColValor),
                                        [](const db::Value &v) { return FuncoesPublicas::FormataNumero(v.toDouble(), 0); }}});
}

void frmControleObrasAdj::Procurar()
{
    ProcuraTexto();
}

void frmControleObrasAdj::AlteraCarteira(const std::function<void(ObrasAdjudicadas &)> &alteracao)
{
    try {
        db::Database base = ObrasAdjudicadas::Abre(PastaControlo);
        ObrasAdjudicadas adj(base);
        alteracao(adj);
    } catch (const std::exception &erro) {
        AvisaFalhaEscrita(erro);
    }
    // Runs after a failure as well, so the grid shows what the store holds and not what the change
    // was meant to do.
    Actualizar();
}

void frmControleObrasAdj::Inserir_Click()
{
    // The new row starts with an empty name and the value 0, to be filled in by typing in the
    // grid.
    if (m_mes)
        AlteraCarteira([this](ObrasAdjudicadas &adj) { adj.Acrescenta(*m_mes, QString(), 0.0); });
}

void frmControleObrasAdj::Eliminar_Click()
{
    // Only the current row is deleted, even when the selection spans more. The heading row or a
    // row without an Id gives no id, and then the question is not asked either.
    const std::optional<qint64> id = MSFG->Row() >= MSFG->FixedRows() ? adjId(*MSFG, MSFG->Row()) : std::nullopt;
    if (id && MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kAdjEliminaPergunta), MsgBoxCentrada::SimNao) == MsgBoxCentrada::Sim)
        AlteraCarteira([&](ObrasAdjudicadas &adj) { adj.Remove(*id); });
}

void frmControleObrasAdj::Copiar_Click()
{
    // The month is tested first, so without one the question never appears. The list is touched
    // only after a yes.
    if (m_mes
        && MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kAdjCopiaPergunta) + QLatin1Char('\n') + Linguagens2::Traduz(kAdjContinuar), MsgBoxCentrada::SimNao)
               == MsgBoxCentrada::Sim)
        AlteraCarteira([this](ObrasAdjudicadas &adj) { adj.CopiaMesAnterior(*m_mes); });
}

void frmControleObrasAdj::Importar_Click()
{
    // Only counts and reports: it writes nothing to the month's list, so no reload follows.
    if (!m_mes)
        return;
    // Only a tender recorded as awarded counts, whatever dates the others carry.
    int n = 0;
    try {
        db::Database base = RegistoOrcamentos::Abre(PastaControlo);
        for (const RegistoOrcamentos::Registo &r :
             RegistoOrcamentos::Todos(base, {RegistoOrcamentos::Campo::resultado_adjudicada, RegistoOrcamentos::Campo::resultado_dataadjudicacao})) {
            // The award date may be missing or unreadable, so dia is tested before it is used.
            // Only year and month are compared: with m_mes in March 2024, 31 March 2024 counts and
            // 31 March 2023 does not.
            const std::optional<QDate> dia = RegistoOrcamentos::LeData(r[RegistoOrcamentos::Campo::resultado_dataadjudicacao]);
            if (r.codigo(RegistoOrcamentos::Campo::resultado_adjudicada) == 0 && dia && dia->year() == m_mes->year()
                && dia->month() == m_mes->month())
                ++n;
        }
    } catch (const std::exception &erro) {
        // Returns after telling the failure, so that an unfinished count is not shown as if it
        // were the result.
        BaseControlo::AvisaFalha(erro, RegistoOrcamentos::CaminhoFicheiro(PastaControlo));
        return;
    }
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kAdjContagem).arg(n), MsgBoxCentrada::Ok);
}
