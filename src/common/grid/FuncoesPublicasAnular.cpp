/*
 * Keeps the history of record edits and, on undo or redo, writes a step back into the table it
 * came from. RegistarAnular takes a snapshot of a record before it is changed; Anular and Refazer
 * both go through anularMovePasso, which drops steps of closed files, checks that the file takes
 * writes, writes the top step back and puts the values it replaced on the other stack. The
 * counters and the toolbar tips are derived from the two global stacks, so code that changes a
 * stack has to refresh them afterwards.
 */
#include "common/grid/FuncoesPublicasAnular.h"

#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"

#include <QDebug>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>

std::vector<RegistoAnular> PilhaAnular;
std::vector<RegistoAnular> PilhaRefazer;
int NumAnular = 0;
int NumRefazer = 0;
int InicioAnular = 0;
int InicioRefazer = 0;

namespace FuncoesPublicas {

namespace {

constexpr int TextoReporValor = 5670;
constexpr int TextoRegistoEliminado = 5672;

const QString anularBotaoUndo = QStringLiteral("Undo");
const QString anularBotaoRedo = QStringLiteral("Redo");

// Both paths are made absolute before they are compared, so a relative and a full path to one file
// match.
bool anularMesmoFicheiro(const QString &a, const QString &b)
{
    // An empty path matches nothing, not even another empty one; otherwise a step without a file
    // could be taken for one of a database that has no path.
    if (a.isEmpty() || b.isEmpty())
        return false;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// The open database a step was made in, or null when that file is no longer open.
db::Database *anularBaseDoPasso(const RegistoAnular &passo)
{
    // Only an open database counts: a matching path alone does not make the step writable.
    if (DbOrcamento.isOpen() && anularMesmoFicheiro(passo.BaseDados, DbOrcamento.path()))
        return &DbOrcamento;
    if (DbBaseDados.isOpen() && anularMesmoFicheiro(passo.BaseDados, DbBaseDados.path()))
        return &DbBaseDados;
    return nullptr;
}

// The counters are copies of the stack sizes, so this has to run after each push, pop or erase.
// With three undo steps NumAnular is 3 and InicioAnular 2; with none both are 0, because max keeps
// the position from becoming -1.
void anularActualizaContagens()
{
    NumAnular = int(PilhaAnular.size());
    NumRefazer = int(PilhaRefazer.size());
    InicioAnular = std::max(NumAnular - 1, 0);
    InicioRefazer = std::max(NumRefazer - 1, 0);
}

// Disables the button when the stack is empty but does not enable it otherwise: a caller that may
// have added a step calls ActivaBotao with true itself.
void anularDicaUndo()
{
    if (PilhaAnular.empty()) {
        JanelaPrincipal::ActivaBotao(anularBotaoUndo, false);
        JanelaPrincipal::DefineDicaBotao(anularBotaoUndo, Linguagens2::Traduz(609) + QStringLiteral(" (Ctrl+Z)"));
    } else {
        // The last step is the one Anular takes next, so the tip names that one.
        JanelaPrincipal::DefineDicaBotao(anularBotaoUndo,
                                         Linguagens2::Traduz(608) + QStringLiteral(" '") + PilhaAnular.back().Texto
                                             + QStringLiteral("'"));
    }
}

void anularDicaRedo()
{
    if (PilhaRefazer.empty()) {
        JanelaPrincipal::ActivaBotao(anularBotaoRedo, false);
        JanelaPrincipal::DefineDicaBotao(anularBotaoRedo, Linguagens2::Traduz(611) + QStringLiteral(" (Ctrl+Y)"));
    } else {
        JanelaPrincipal::DefineDicaBotao(anularBotaoRedo, Linguagens2::Traduz(TextoReporValor) + QStringLiteral(" '")
                                                              + PilhaRefazer.back().Texto + QStringLiteral("'"));
    }
}

// Steps of files that are no longer open cannot be written back: they go.
void anularDescartaFicheirosFechados()
{
    auto fechado = [](const RegistoAnular &passo) { return anularBaseDoPasso(passo) == nullptr; };
    // Comparing the sizes before and after leaves the toolbar alone when nothing was dropped.
    const std::size_t antes = PilhaAnular.size() + PilhaRefazer.size();
    std::erase_if(PilhaAnular, fechado);
    std::erase_if(PilhaRefazer, fechado);
    if (PilhaAnular.size() + PilhaRefazer.size() != antes) {
        anularActualizaContagens();
        anularDicaUndo();
        anularDicaRedo();
    }
}

// Takes where the edit was made from cabecalho and the values from registo's current record. It
// serves both a new step in RegistarAnular and the opposite step in anularEscrevePasso. Fields are
// stored in record order, which puts the key first, where anularEscrevePasso and
// anularPosicionaGrelha look for it.
RegistoAnular anularInstantaneo(const RegistoAnular &cabecalho, const db::Recordset &registo)
{
    RegistoAnular passo;
    passo.BaseDados = cabecalho.BaseDados;
    passo.Tabela = cabecalho.Tabela;
    passo.Formulario = cabecalho.Formulario;
    passo.Linha = cabecalho.Linha;
    passo.Coluna = cabecalho.Coluna;
    passo.Texto = cabecalho.Texto;
    passo.Campos.reserve(std::size_t(registo.fieldCount()));
    for (int i = 0; i < registo.fieldCount(); ++i)
        passo.Campos.push_back({registo.fieldName(i), registo.value(i)});
    return passo;
}

// The function-local static is built on first use, so the check can be set at any moment, even
// during the start-up of other globals. It holds no check until DefineVerificacaoBaseDados puts
// one in.
std::function<bool()> &anularVerificacaoBaseDados()
{
    static std::function<bool()> verifica;
    return verifica;
}

// Whether the step's file takes writes now; tells the user when it does not.
bool anularPodeEscrever(const db::Database &base)
{
    // Comparing addresses is enough, since anularBaseDoPasso returns one of the two global
    // databases. Once a check is set it decides alone, and AdministradorBaseDados below is not
    // consulted.
    if (&base == &DbBaseDados && anularVerificacaoBaseDados())
        return anularVerificacaoBaseDados()(); // the check says what it needs to
    if (&base == &DbOrcamento && (OrcamentoBloqueado || base.isReadOnly())) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
        return false;
    }
    if (&base == &DbBaseDados && !AdministradorBaseDados) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(4048), MsgBoxCentrada::Informacao);
        return false;
    }
    return true;
}

// The outcome decides what anularMovePasso does with the step: Escrito moves it to the other
// stack, Recusado leaves it where it is, RegistoInexistente drops it.
enum class ResultadoEscrita { Escrito, Recusado, RegistoInexistente };

// Writes the step's values back into its record, and hands back the record's values from before
// (the step for the other stack). The key is never written; the other values are matched to the
// record's fields by name, ignoring case, in one forward pass (they are kept in field order).
ResultadoEscrita anularEscrevePasso(db::Database &base, const RegistoAnular &passo, RegistoAnular &anterior)
{
    // Without fields there is no key to look the record up by. Reporting the record as gone gets
    // the step dropped instead of left blocking the top of the stack.
    if (passo.Campos.empty())
        return ResultadoEscrita::RegistoInexistente;
    try {
        const QString sql = QStringLiteral("SELECT * FROM ") + base.quotedTable(passo.Tabela)
                            + QStringLiteral(" WHERE ID = ?");
        db::Recordset registo = base.openRecordset(sql, {db::Value(passo.Campos.front().Valor.toLong())});
        if (registo.eof())
            return ResultadoEscrita::RegistoInexistente;
        // Must come before the first setValue: these are the values about to be replaced, and they
        // become the redo (or undo) step.
        anterior = anularInstantaneo(passo, registo);

        registo.edit();
        int p = 0;
        const int n = registo.fieldCount();
        // Starts at 1 because field 0 is the key. The search for each field begins where the last
        // match was: with ID, Nome, Valor, the step's Valor starts at position 1 and matches at 2.
        // A field the table no longer has leaves p unchanged, so it is skipped and the ones after
        // it are still found.
        for (std::size_t i = 1; i < passo.Campos.size(); ++i) {
            const RegistoAnular::CampoAnular &campo = passo.Campos[i];
            for (int q = p; q < n; ++q) {
                if (registo.fieldName(q).compare(campo.Campo, Qt::CaseInsensitive) == 0) {
                    if (q != 0)
                        registo.setValue(registo.fieldName(q), campo.Valor);
                    p = q;
                    break;
                }
            }
        }
        registo.update(db::Replacement::batch("an undone step's values put back"));
        return ResultadoEscrita::Escrito;
    } catch (const db::DbError &erro) {
        // Any database error from opening the record to updating it ends here and counts as a
        // refusal, so the step stays on its stack and can be tried again.
        qWarning() << "Undo/redo write-back failed:" << erro.text() << erro.detail();
        if (erro.code() == db::ErrorCode::ReadOnly)
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
        else
            MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        return ResultadoEscrita::Recusado;
    }
}

// When the active window made the edit, its grid goes to the restored record's row (the key in
// column 0) and the edited column. Its refresh follows (the main window asks for it).
void anularPosicionaGrelha(const RegistoAnular &passo)
{
    QWidget *activo = JanelaPrincipal::FormActivo();
    if (!activo || activo->objectName().compare(passo.Formulario, Qt::CaseInsensitive) != 0)
        return;
    auto *grelha = activo->findChild<ui::FlexGrid *>(QStringLiteral("MSFG"));
    if (!grelha || passo.Campos.empty())
        return;
    const qint64 chave = passo.Campos.front().Valor.toLong();
    // Row 0 holds the headings, so the search starts below it.
    for (int linha = 1; linha < grelha->Rows(); ++linha) {
        bool numero = false;
        const double valor = grelha->TextMatrix(linha, 0).trimmed().toDouble(&numero);
        // The text must be a whole number equal to the key. For key 12, a cell with 12.5 passes
        // the first comparison, as it is cut to 12, but fails the second.
        if (numero && qint64(valor) == chave && double(chave) == valor) {
            grelha->setRow(linha);
            // The column is set only if the grid still has it; the row is chosen either way.
            if (passo.Coluna >= 0 && passo.Coluna < grelha->Cols())
                grelha->setCol(passo.Coluna);
            return;
        }
    }
}

// Moves the top step of origem onto destino once its values are written back.
bool anularMovePasso(std::vector<RegistoAnular> &origem, std::vector<RegistoAnular> &destino)
{
    // Comes first so that the step taken from the top belongs to a file that is open now.
    anularDescartaFicheirosFechados();
    if (origem.empty())
        return false;
    // A copy, not a reference: pop_back destroys the stack's element, and passo is still needed to
    // position the grid.
    const RegistoAnular passo = origem.back();
    db::Database *base = anularBaseDoPasso(passo);
    if (!base || !anularPodeEscrever(*base))
        return false;

    RegistoAnular anterior;
    switch (anularEscrevePasso(*base, passo, anterior)) {
    case ResultadoEscrita::Recusado:
        return false;
    case ResultadoEscrita::RegistoInexistente:
        // Its record was deleted since: its values can never be written again. The step goes,
        // and the user is told why.
        origem.pop_back();
        anularActualizaContagens();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextoRegistoEliminado), MsgBoxCentrada::Informacao);
        // True although nothing was written: the stack changed, so Anular and Refazer have to
        // refresh the buttons and tips.
        return true;
    case ResultadoEscrita::Escrito:
        break;
    }
    origem.pop_back();
    destino.push_back(std::move(anterior));
    anularActualizaContagens();
    anularPosicionaGrelha(passo);
    return true;
}

} // namespace

void DefineVerificacaoBaseDados(std::function<bool()> verifica)
{
    anularVerificacaoBaseDados() = std::move(verifica);
}

void RegistarAnular(const QString &BaseDados, const QString &Tabela, const db::Recordset &Registo,
                    const QString &Formulario, int Linha, int Coluna, const QString &Texto)
{
    RegistoAnular cabecalho;
    cabecalho.BaseDados = BaseDados;
    cabecalho.Tabela = Tabela;
    cabecalho.Formulario = Formulario;
    cabecalho.Linha = Linha;
    cabecalho.Coluna = Coluna;
    cabecalho.Texto = Texto;
    PilhaAnular.push_back(anularInstantaneo(cabecalho, Registo));
    // A redo step kept past this point would write a record's older values over the new edit.
    PilhaRefazer.clear();
    anularActualizaContagens();
    // Enabled here because anularDicaUndo only ever disables the button.
    JanelaPrincipal::ActivaBotao(anularBotaoUndo, true);
    anularDicaUndo();
    JanelaPrincipal::ActivaBotao(anularBotaoRedo, false);
}

// A size is enough for the undo stack, which recording only appends to. The redo stack is copied
// whole, because RegistarAnular clears it.
MarcaAnular MarcaPilhas()
{
    return {PilhaAnular.size(), PilhaRefazer};
}

void VoltaAMarca(MarcaAnular marca)
{
    // Only shortens: with a mark of 4 and three steps recorded since, 7 becomes 4. If the stack is
    // already shorter than the mark, resize would fill it up with empty steps.
    if (PilhaAnular.size() > marca.passosAnular)
        PilhaAnular.resize(marca.passosAnular);
    PilhaRefazer = std::move(marca.refazer);
    anularActualizaContagens();
    JanelaPrincipal::ActivaBotao(anularBotaoUndo, !PilhaAnular.empty());
    anularDicaUndo();
    JanelaPrincipal::ActivaBotao(anularBotaoRedo, !PilhaRefazer.empty());
    anularDicaRedo();
}

void Anular()
{
    if (!anularMovePasso(PilhaAnular, PilhaRefazer))
        return;
    anularDicaUndo();
    // The redo stack can still be empty here, when the undone step was dropped because its record
    // is gone.
    if (!PilhaRefazer.empty())
        JanelaPrincipal::ActivaBotao(anularBotaoRedo, true);
    anularDicaRedo();
}

void Refazer()
{
    if (!anularMovePasso(PilhaRefazer, PilhaAnular))
        return;
    // The undo stack stays empty when the only redo step was dropped instead of written; the tip
    // call then disables the button.
    if (!PilhaAnular.empty()) {
        JanelaPrincipal::ActivaBotao(anularBotaoUndo, true);
        anularDicaUndo();
    } else {
        anularDicaUndo();
    }
    anularDicaRedo();
}

void EsqueceAnular(const QString &caminho)
{
    if (caminho.isEmpty()) {
        PilhaAnular.clear();
        PilhaRefazer.clear();
    } else {
        auto doFicheiro = [&caminho](const RegistoAnular &passo) {
            return anularMesmoFicheiro(passo.BaseDados, caminho);
        };
        std::erase_if(PilhaAnular, doFicheiro);
        std::erase_if(PilhaRefazer, doFicheiro);
    }
    // Runs for both cases above, and the tips after it disable the button of a stack that became
    // empty.
    anularActualizaContagens();
    anularDicaUndo();
    anularDicaRedo();
}

} // namespace FuncoesPublicas
