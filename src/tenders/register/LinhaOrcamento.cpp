/*
 * Shows a tender as one coloured grid row and opens its folder. Registo and Periodo describe two
 * grid layouts, giving the column of each field and the column ranges to paint. Preenche first
 * writes the plain text of the fields, then replaces the coded ones with names, and last paints
 * the row by stage. AbrePasta looks for the reference in the budgets folder and then in the
 * archive.
 */
#include "tenders/register/LinhaOrcamento.h"

#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "tenders/data/PastasOrcamentos.h"

namespace LinhaOrcamento {

namespace {

using RegistoOrcamentos::Campo;

constexpr int kLinhaCinzento = RGB(200, 200, 200);
constexpr int kLinhaRosa = RGB(200, 150, 150);
constexpr int kLinhaVermelho = RGB(255, 0, 0);
constexpr int kLinhaVerde = RGB(0, 255, 0);
constexpr int kLinhaAzul = RGB(0, 0, 255);
constexpr int kLinhaPreto = RGB(0, 0, 0);
constexpr int kLinhaRosaConcurso = RGB(250, 150, 200);

// A code shown by its name, a text-table entry; "-1" shows nothing and any other value as stored.
QString linhaDescodifica(const RegistoOrcamentos::Registo &r, Campo campo, std::initializer_list<int> nomes)
{
    const std::optional<int> codigo = r.codigo(campo);
    if (codigo && *codigo == -1)
        return {};
    // The code is the position in nomes: with {7403, 7404}, code 1 shows entry 7404, while 2 is
    // out of range and shows "2". A Null field ends as an empty text.
    if (codigo && *codigo >= 0 && *codigo < int(nomes.size()))
        return Linguagens2::Traduz(nomes.begin()[*codigo]);
    return r.texto(campo);
}

bool linhaTemCodigo(const RegistoOrcamentos::Registo &r, Campo campo, int codigo)
{
    const std::optional<int> c = r.codigo(campo);
    // A field without a readable code matches nothing. This matters because 0 is a real code, and
    // a Null must not pass for it.
    return c && *c == codigo;
}

Colunas linhaColunas(int inicio, std::initializer_list<int> saltos)
{
    Colunas c;
    int coluna = inicio;
    // The numbers are positions in Campo, from obra (2) to analise_adjudicatario (20), so
    // reordering that enum moves the grid's columns. A field in saltos leaves three free columns
    // before it.
    for (int campo = 2; campo <= 20; ++campo) {
        if (std::find(saltos.begin(), saltos.end(), campo) != saltos.end())
            coluna += 3;
        c.doCampo[std::size_t(campo)] = coluna++;
    }
    return c;
}

} // namespace

const Colunas &Registo()
{
    static const Colunas c = [] {
        // Obra from column 4; the three people responsible stand before the proposal date.
        Colunas r = linhaColunas(4, {6});
        // Ranges include both ends and must follow the columns computed above. Starting at 4 with
        // the gap before dataproposta, that field lands on 11, valorcusto on 14,
        // resultado_concorrentemaisbaixo on 18 and analise_adjudicatario on 25.
        r.resultado = {1, 18};
        r.adjudicatario = {19, 25};
        r.entregue = {1, 14};
        r.linha = {1, 25};
        return r;
    }();
    return c;
}

const Colunas &Periodo()
{
    static const Colunas c = [] {
        Colunas r = linhaColunas(3, {});
        // Without the gap and starting at 3, the same fields end at 10, 14 and 21.
        r.resultado = {1, 14};
        r.adjudicatario = {15, 21};
        r.entregue = {1, 10};
        r.linha = {1, 21};
        return r;
    }();
    return c;
}

void Preenche(ui::FlexGrid &grelha, int r, const RegistoOrcamentos::Registo &reg, const Colunas &colunas)
{
    ui::FlexGridModel &m = grelha.model();
    // Only fields 2 to 20 have a column assigned; Plataforma and criteriovt are read from the
    // record but have none.
    const auto coluna = [&colunas](Campo c) { return colunas.doCampo[std::size_t(c)]; };
    const auto pinta = [&](std::pair<int, int> faixa, int cor) {
        m.changeStyles(r, faixa.first, r, faixa.second, [cor](ui::FlexCellStyle &s) { s.backColor = cor; });
    };
    for (int i = 2; i <= 20; ++i) {
        const Campo campo = Campo(i);
        const db::Value &v = reg[campo];
        QString texto;
        // A Null leaves the text empty, and it is still written, so the cell loses what it showed
        // before.
        if (v.isNull()) {
        } else if (campo == Campo::precobase || campo == Campo::valorproposta || campo == Campo::valorcusto
                   || campo == Campo::resultado_propostamaisbaixa) {
            // An amount that does not read as a number leaves the cell empty, whereas an
            // unreadable date below is shown as stored.
            if (const std::optional<double> n = RegistoOrcamentos::Numero(v))
                texto = FuncoesPublicas::FormataNumero(*n, 0);
        } else if (campo == Campo::dataproposta || campo == Campo::resultado_dataadjudicacao) {
            const std::optional<QDate> d = RegistoOrcamentos::LeData(v);
            texto = d ? d->toString(QStringLiteral("dd/MM/yyyy")) : v.toText();
        } else {
            texto = v.toText();
        }
        grelha.setTextMatrix(r, coluna(campo), texto);
    }

    QString tipo = linhaDescodifica(reg, Campo::tipoconcurso, {8519, 9717, 9718});
    // -1 means leave the text colour alone; it cannot be 0, which is black.
    int corTipo = -1;
    if (linhaTemCodigo(reg, Campo::tipoconcurso, 0)) {
        const std::optional<double> vt = reg.numero(Campo::criteriovt);
        // A missing or unreadable criteriovt counts like zero here and gives black.
        corTipo = vt && *vt > 0 ? kLinhaRosaConcurso : kLinhaPreto;
    } else if (linhaTemCodigo(reg, Campo::tipoconcurso, 1) || linhaTemCodigo(reg, Campo::tipoconcurso, 2)) {
        corTipo = kLinhaAzul;
    }
    // The platform only follows a type that shows something: with code -1 the cell stays empty
    // even when a platform is filled in.
    if (!tipo.isEmpty() && !reg.texto(Campo::Plataforma).isEmpty())
        tipo += QStringLiteral(" | ") + reg.texto(Campo::Plataforma);
    const int colTipo = coluna(Campo::tipoconcurso);
    grelha.setTextMatrix(r, colTipo, tipo);
    if (corTipo >= 0)
        m.changeStyles(r, colTipo, r, colTipo, [corTipo](ui::FlexCellStyle &s) { s.foreColor = corTipo; });
    // These cells already hold the raw code from the loop above, so the names must be written
    // after it.
    grelha.setTextMatrix(r, coluna(Campo::resultado_adjudicada), linhaDescodifica(reg, Campo::resultado_adjudicada, {7403, 7404}));
    grelha.setTextMatrix(r, coluna(Campo::resultado_excluida), linhaDescodifica(reg, Campo::resultado_excluida, {7403, 7404}));
    const int colEntregue = coluna(Campo::propostaentregue);
    grelha.setTextMatrix(r, colEntregue,
                         linhaDescodifica(reg, Campo::propostaentregue, {8523, 8524, 8525, 8526}));

    // The stages, a later one painting over an earlier one.
    const auto preenchido = [&reg](Campo c) { return !reg.texto(c).isEmpty(); };
    if (preenchido(Campo::resultado_nconcorrentes) && preenchido(Campo::resultado_classificacao)
        && preenchido(Campo::resultado_propostamaisbaixa) && preenchido(Campo::resultado_concorrentemaisbaixo))
        pinta(colunas.resultado, kLinhaCinzento);
    if (preenchido(Campo::analise_adjudicatario))
        pinta(colunas.adjudicatario, kLinhaCinzento);
    // Code 0 with one of the three values missing paints nothing, since the other branches ask for
    // other codes.
    if (linhaTemCodigo(reg, Campo::propostaentregue, 0) && preenchido(Campo::dataproposta) && preenchido(Campo::valorproposta)
        && preenchido(Campo::valorcusto)) {
        pinta(colunas.entregue, kLinhaCinzento);
    } else if (linhaTemCodigo(reg, Campo::propostaentregue, 1) || linhaTemCodigo(reg, Campo::propostaentregue, 3)) {
        pinta(colunas.linha, kLinhaRosa);
    } else if (linhaTemCodigo(reg, Campo::propostaentregue, 2)) {
        pinta(colunas.linha, kLinhaRosa);
        // Painted after the whole row, which would otherwise cover this single cell.
        pinta({colEntregue, colEntregue}, kLinhaVermelho);
    }
    // The award and the exclusion come last and cover the full row, the red cell included. If both
    // hold code 0, the row ends red. Only the background changes, so the type keeps its text
    // colour.
    if (linhaTemCodigo(reg, Campo::resultado_adjudicada, 0))
        pinta(colunas.linha, kLinhaVerde);
    if (linhaTemCodigo(reg, Campo::resultado_excluida, 0))
        pinta(colunas.linha, kLinhaVermelho);
}

bool AbrePasta(const QString &referencia)
{
    // The setting is read and the folder listed again at each call, so a folder renamed since the
    // last one is found under its present name.
    PastaOrcamentos = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaOrcamentos"));
    if (PastaOrcamentos.trimmed().isEmpty()) {
        MsgBoxCentrada::MostraMensagem(
            Linguagens2::Traduz(13700));
        return false;
    }
    const PastasOrcamentos pastas(PastaOrcamentos);
    const QString naoEncontrada = Linguagens2::Traduz(13701);
    // An unreadable budgets folder ends the call here, before the archive is tried.
    if (!pastas.lida()) {
        MsgBoxCentrada::MostraMensagem(naoEncontrada);
        return false;
    }
    QString encontrada;
    if (const QString nome = pastas.Localiza(referencia); !nome.isEmpty()) {
        encontrada = pastas.caminho(nome);
    } else {
        // The archive of old budgets; no setting, no search.
        encontrada = PastasOrcamentos::procuraArquivo(
            DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaOrcamentosAntigos"), QStringLiteral("f:\\orçamentos antigos")),
            referencia);
    }
    // When neither place has the reference, nothing opens, no message appears and the result is
    // true. False comes only after a message: no folder set, a folder that could not be listed, or
    // one found that did not open.
    if (!encontrada.isEmpty() && !shell::openFolder(encontrada)) {
        MsgBoxCentrada::MostraMensagem(naoEncontrada);
        return false;
    }
    return true;
}

} // namespace LinhaOrcamento
