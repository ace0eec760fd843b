// The supply editor's folders (choosing, clearing and creating the supply folder, the work's
// marker file) and the conclusion of the supply with its supplier's evaluation.

#include "costcontrol/sheet/frmControleForn.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "costcontrol/data/AvaliacaoFornecedor.h"
#include "costcontrol/data/PastasFornecimentos.h"
#include "firm/BasesFirma.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/PastaObra.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"
#include "platform/ui/DialogHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

// Numbers of translated texts that this unit shows with something filled in. The first four take
// one argument, a name or path; kPastasAvaliacaoFalhou takes two, the database path and then the
// cause, so the text's placeholders must keep that order.
constexpr int kPastasNomeInvalido = 6238;
constexpr int kPastasCopiaFalhou = 6239;
constexpr int kPastasForaDaRaiz = 6240;
constexpr int kPastasMarcadorFalhou = 6241;
constexpr int kPastasAvaliacaoFalhou = 6242;

// For texts shown as they stand; those with a placeholder go to MsgBoxCentrada directly, after
// arg().
void pastasMensagem(int texto)
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(texto), MsgBoxCentrada::Ok);
}

constexpr int pastasSemMarcador = 8297;

// Whether caminho is raiz or lies within it, once both are resolved.
bool pastasDentroDe(const QString &caminho, const QString &raiz)
{
    // canonicalFilePath follows links and ".." and gives an empty text for a path that does not
    // exist, so a missing folder on either side counts as outside.
    const QString c = QDir::cleanPath(QFileInfo(caminho).canonicalFilePath());
    const QString r = QDir::cleanPath(QFileInfo(raiz).canonicalFilePath());
    // The added slash keeps a sibling with the same beginning out: with raiz "/obras/12",
    // "/obras/12/a" is inside but "/obras/123" is not.
    return !c.isEmpty() && !r.isEmpty() && (c == r || c.startsWith(r + QLatin1Char('/')));
}

} // namespace

// Reads the setting again at each call, so a changed works folder takes effect at the next click.
// It also refreshes PastaObras, which is not a member of this class, hence the const method can
// assign it.
QString frmControleForn::LePastaObras() const
{
    PastaObras = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaObras"));
    return PastaObras;
}

// Looks up the folder by the current supply name and takes over the name found. Without a match
// the caption, FORNECIMENTO and the entries stay as they are.
void frmControleForn::ProcuraPastaFornecimento()
{
    const std::optional<PastasFornecimentos::PastaEncontrada> encontrada =
        PastasFornecimentos::ProcuraPorNome(LePastaObras(), obra, FORNECIMENTO);
    if (!encontrada)
        return;
    UserControl13->setCaption(encontrada->nome);
    FORNECIMENTO = encontrada->nome;
    ActivaEntradas(true);
}

// Creates the folder and copies the template into it, but does not select it: FORNECIMENTO and
// PastaFornecimento are left alone, and the user picks the folder through UserControl13_Click.
void frmControleForn::UserControl15_Click()
{
    const std::optional<QString> nome = MsgBoxCentrada::PedeTextoOuCancela(Linguagens2::Traduz(8298), Linguagens2::Traduz(8299));
    if (!nome || nome->isEmpty())
        return;
    // The name becomes one folder under the supplies folder, never a path of its own.
    if (!PastasFornecimentos::NomeNovaPastaValido(*nome)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPastasNomeInvalido).arg(*nome), MsgBoxCentrada::Aviso);
        return;
    }
    const QString raiz = LePastaObras();
    if (raiz.trimmed().isEmpty()) {
        pastasMensagem(6138);
        return;
    }
    // A new folder goes where the choice of a supply folder then looks for it.
    const PastaObra::LocalizacaoObra local = PastaObra::Procura(raiz, obra);
    // Without a located work folder there is nowhere to create the supply. The user may make the
    // marker now, but the click ends here either way and has to be repeated.
    if (local.PastaDaObra.isEmpty()) {
        const QString pergunta = Linguagens2::Traduz(pastasSemMarcador) + QStringLiteral("\n\n") + Linguagens2::Traduz(8300);
        if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::PerguntaSimNao) == MsgBoxCentrada::Sim)
            CriaFicheiroCustos();
        return;
    }
    // An empty answer falls back to the plain path, and the mkpath below then creates
    // "2.fornecimentos" together with the supply folder.
    QString fornecimentos = PastaObra::Ficheiro(local.PastaDaObra, QStringLiteral("2.fornecimentos"));
    if (fornecimentos.isEmpty())
        fornecimentos = QDir(local.PastaDaObra).filePath(QStringLiteral("2.fornecimentos"));
    const QString destino = QDir(fornecimentos).filePath(*nome);
    // Trailing slashes are dropped, so "/modelos//" becomes "/modelos"; the size test keeps a lone
    // "/" from becoming empty. An empty template path means the new folder simply stays empty.
    QString modelo = fs::localPath(PastaModelosFornecimentos);
    while (modelo.endsWith(QLatin1Char('/')) && modelo.size() > 1)
        modelo.chop(1);
    QStringList falhas;
    // mkpath also succeeds when the folder already exists, so the template is then copied into
    // that one. The copy is tried only once the destination is there.
    if (!QDir().mkpath(destino))
        falhas << destino;
    else if (!modelo.isEmpty())
        falhas = PastasFornecimentos::CopiaModelo(modelo, destino);
    // Every path that failed is named in one message, and what was created before the failure is
    // not removed here.
    if (!falhas.isEmpty())
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPastasCopiaFalhou).arg(falhas.join(QStringLiteral("; "))), MsgBoxCentrada::Aviso);
}

void frmControleForn::CriaFicheiroCustos()
{
    QString raiz = fs::localPath(LePastaObras());
    const std::optional<QString> escolhida =
        ui::dialogHost().pickFolder(Linguagens2::Traduz(8301), raiz);
    if (!escolhida || escolhida->isEmpty())
        return;
    QString caminho;
    // caminho is read only in the Criado case. The Falhou case builds the expected path itself:
    // obra "123" in "/obras/x" is reported as "/obras/x/123.custos".
    switch (PastasFornecimentos::CriaMarcador(*escolhida, obra, &caminho)) {
    case PastasFornecimentos::Marcador::Criado:
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(8302) + QDir::toNativeSeparators(caminho), MsgBoxCentrada::Ok);
        break;
    case PastasFornecimentos::Marcador::NaoEDirecaoObra:
        pastasMensagem(8303);
        break;
    case PastasFornecimentos::Marcador::SemFornecimentos:
        pastasMensagem(8304);
        break;
    case PastasFornecimentos::Marcador::Falhou:
        MsgBoxCentrada::MostraMensagem(
            Linguagens2::Traduz(kPastasMarcadorFalhou).arg(QDir(*escolhida).filePath(obra + QStringLiteral(".custos"))), MsgBoxCentrada::Aviso);
        break;
    }
}

void frmControleForn::UserControl13_Click()
{
    const QString raiz = LePastaObras();
    if (raiz.trimmed().isEmpty()) {
        pastasMensagem(6138);
        return;
    }
    const PastaObra::LocalizacaoObra local = PastaObra::Procura(raiz, obra);
    // A work without a located folder can still get a supply name, typed by hand;
    // PastaFornecimento is not touched on this path.
    if (local.PastaDaObra.isEmpty()) {
        const QString pergunta = Linguagens2::Traduz(pastasSemMarcador) + QStringLiteral("\n\n") + Linguagens2::Traduz(8305);
        if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::PerguntaSimNao) != MsgBoxCentrada::Sim)
            return;
        const std::optional<QString> nome = MsgBoxCentrada::PedeTextoOuCancela(Linguagens2::Traduz(8306));
        if (!nome)
            return;
        FORNECIMENTO = *nome;
        UserControl13->setCaption(*nome);
        ActivaEntradas(true);
        return;
    }
    const QString fornecimentos = PastaObra::Ficheiro(local.PastaDaObra, QStringLiteral("2.fornecimentos"));
    // inicio is both where the picker opens and the limit the choice is checked against, so it
    // must be an existing folder; the work's own folder stands in when "2.fornecimentos" is
    // missing or is not a directory.
    const QString inicio = !fornecimentos.isEmpty() && QFileInfo(fornecimentos).isDir() ? fornecimentos : local.PastaDaObra;
    const std::optional<QString> escolhida = ui::dialogHost().pickFolder(Linguagens2::Traduz(380), inicio);
    if (!escolhida || escolhida->isEmpty())
        return;
    // The browser starts in the work's supplies; a folder elsewhere is not one of its supplies.
    if (!pastasDentroDe(fs::localPath(*escolhida), inicio)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPastasForaDaRaiz).arg(QDir::toNativeSeparators(inicio)), MsgBoxCentrada::Aviso);
        return;
    }
    // cleanPath removes a trailing slash, without which fileName() would be empty: "/a/b/" has to
    // give "b".
    const QString nomePasta = QFileInfo(QDir::cleanPath(fs::localPath(*escolhida))).fileName();
    PastaFornecimento = QDir(local.PastaDaObra).filePath(QStringLiteral("2.fornecimentos/") + nomePasta);
    // The supply name is derived from the folder name; when none can be derived, the caption and
    // FORNECIMENTO keep their former values.
    const std::optional<QString> nome = PastasFornecimentos::NomeDaPasta(nomePasta);
    if (!nome) {
        pastasMensagem(6593);
        return;
    }
    UserControl13->setCaption(*nome);
    FORNECIMENTO = *nome;
    ActivaEntradas(true);
}

void frmControleForn::UserControl14_Click()
{
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(8307), MsgBoxCentrada::PerguntaSimNao) != MsgBoxCentrada::Sim)
        return;
    UserControl13->setCaption(QString());
}

// Sets Check1 from the stored evaluations and decides whether the conclusion may be changed. With
// no evaluations file, Check1 is left as it was and changing stays allowed.
void frmControleForn::VerificaConclusao()
{
    PodeAlterarConclusao = true;
    const QString caminho = AvaliacoesFornecedores::CaminhoFicheiro(PastaControlo);
    if (!BasesFirma::Existe(caminho))
        return;
    bool avaliado = false;
    try {
        db::Database aval = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        // Only the existence of a row for this work and supplier matters, not its content.
        avaliado = !aval.openRecordset(QStringLiteral("SELECT ID FROM Avaliacao WHERE obra = ? AND fornecedor = ?"),
                                       {obra, qint64(NumeroDocumento)})
                        .eof();
    } catch (const std::exception &e) {
        // After a failed read Check1 keeps its state, since nothing is known about the evaluation.
        qWarning() << "frmControleForn: the supplier evaluations could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPastasAvaliacaoFalhou).arg(caminho, Linguagens2::CausaTraduzida(e)), MsgBoxCentrada::Aviso);
        return;
    }
    Check1->setChecked(avaliado);
    // A first evaluation needs no special right; changing an existing one does. The stored value
    // must be exactly "1" once trimmed, so " 1 " passes and "0" does not.
    if (avaliado)
        PodeAlterarConclusao = FuncoesPublicas::LerAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"),
                                                               QStringLiteral("Obras-alterarconclusaofornecimento"), QStringLiteral("0"))
                                   .trimmed()
                               == QLatin1String("1");
}

void frmControleForn::UserControl12_Click()
{
    ChildWindow *dialogo = WindowRegistry::create(QStringLiteral("frmControleConcluirFornec"));
    if (!dialogo)
        return;
    // The dialog is known only by its registered name, so its inputs travel as Qt properties. A
    // misspelt name still compiles and merely adds a dynamic property that the dialog does not
    // read.
    dialogo->setProperty("Fornecedor", m_nomeFornecedor);
    dialogo->setProperty("EFornecedor", Option1->isChecked());
    dialogo->setProperty("obra", obra);
    dialogo->setProperty("NEncomenda", NEncomenda);
    dialogo->setProperty("CodigoFornecedor", qlonglong(NumeroDocumento));
    dialogo->setProperty("alterarConclusao", PodeAlterarConclusao);
    ui::dialogHost().runModal(*dialogo);
    dialogo->close();
    dialogo->deleteLater();
    // Read again however the dialog ended, so Check1 and PodeAlterarConclusao follow what is
    // stored now.
    VerificaConclusao();
}
