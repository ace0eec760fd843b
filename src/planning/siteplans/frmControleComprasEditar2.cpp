/*
 * Settles where a purchase's folder comes from, on the disk and in the open budget. The first show
 * runs Form_Load, which puts the purchase's current name in the shared CompraNomeRecurso as the
 * default answer; Ok_Click then runs the checked choice and closes. Both choices that use an
 * existing folder go through EscolhePasta, and a folder that was renamed is followed by
 * RenomeiaMapa, so the comparison map can keep step with it. Refusals are told to the user here
 * and not returned, so the opener sees just the name in CompraNomeRecurso.
 */
#include "planning/siteplans/frmControleComprasEditar2.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/data/PastasFornecimentos.h"
#include "planning/siteplans/data/PastasCompras.h"
#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"
#include "platform/fs/StoredPath.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/Twips.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// Text ids for Linguagens2::Traduz. Several of these texts are completed with arg(), so their
// translations need the place marker for the name.
constexpr int kPastaNomeInvalido = 6584;
constexpr int kPastaSemPastaObra = 6586;
constexpr int kPastaExiste = 6591;
constexpr int kPastaFalhou = 6592;
constexpr int kPastaNomeSemNumeracao = 6593;
constexpr int kPastaMapaNaoRenomeado = 6594;
constexpr int kPastaForaDeFornecimentos = 6595;

// Said once a session: the user knows after the first time why the maps keep their names.
bool g_mapaAvisado = false;

} // namespace

frmControleComprasEditar2::frmControleComprasEditar2() : ChildWindow(QStringLiteral("frmControleComprasEditar2"))
{
    setWindowTitle(Linguagens2::Traduz(8096));
    Label1 = new QLabel(Linguagens2::Traduz(8097), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    // The three buttons share one parent, so Qt lets one at most be checked, and Ok_Click can test
    // them one after the other without running two actions. None is checked at the start: Ok then
    // just closes.
    Option3 = new QRadioButton(Linguagens2::Traduz(8098), this);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option2 = new QRadioButton(Linguagens2::Traduz(8099), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option1 = new QRadioButton(Linguagens2::Traduz(8100), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Ok = CommandB::Novo(Linguagens2::Traduz(5543), "Ok", this, true);
    Cancelar = CommandB::Novo(Linguagens2::Traduz(220), "Cancelar", this, true);

    auto *pe = BarraBotoes::Linha({Ok, Cancelar});
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(Label1);
    coluna->addSpacing(8);
    coluna->addWidget(Option3);
    coluna->addWidget(Option2);
    coluna->addWidget(Option1);
    coluna->addStretch(1);
    coluna->addLayout(pe);

    connect(Ok, &CommandB::Click, this, &frmControleComprasEditar2::Ok_Click);
    connect(Cancelar, &CommandB::Click, this, &frmControleComprasEditar2::Cancelar_Click);
    DefineBotoesDialogo(Ok, Cancelar);
    resize(QSize(ui::twips::toPixelsX(6000), ui::twips::toPixelsY(2800)).expandedTo(minimumSizeHint()));
}

void frmControleComprasEditar2::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // A window can be shown more than once, and a second Form_Load would append the purchase's
    // name to the label again.
    if (m_carregado)
        return;
    // Set before the load, because Form_Load may create the folder, show a message and close the
    // window before it returns.
    m_carregado = true;
    Form_Load();
}

void frmControleComprasEditar2::Form_Load()
{
    // Form_Load is public: when it is called ahead of the first show, the flag keeps showEvent
    // from loading again.
    m_carregado = true;
    Label1->setText(Label1->text() + QLatin1Char('\'') + esterecursonome + QLatin1Char('\''));
    // The answer when the user cancels, an action is refused or the folder gets the purchase's
    // name: the purchase keeps its own. AssociaPastaMudaFornecimento alone replaces it.
    CompraNomeRecurso = esterecursonome;
    if (criapastadeimediato) {
        // Ok_Click acts on the checked button, so the choice is made here as the user would make
        // it.
        Option3->setChecked(true);
        Ok_Click();
    }
}

void frmControleComprasEditar2::Mensagem(const QString &texto)
{
    MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Ok);
}

void frmControleComprasEditar2::Ok_Click()
{
    if (Option1->isChecked())
        AssociaPastaMudaFornecimento();
    if (Option2->isChecked())
        AssociaPastaMudaPasta();
    if (Option3->isChecked())
        CriaNovaPasta();
    // Reached after a refusal or a cancelled folder choice too: the dialog does not stay open for
    // a second try.
    close();
}

void frmControleComprasEditar2::Cancelar_Click()
{
    close();
}

void frmControleComprasEditar2::CriaNovaPasta()
{
    if (novapasta.isEmpty() || !QFileInfo(novapasta).isDir()) {
        Mensagem(Linguagens2::Traduz(kPastaSemPastaObra).arg(ObraActual));
        return;
    }
    // The number as the disk has it now, not as it stood when the caller counted.
    const qint64 numero = std::max<qint64>(maiornumero, planocompras::MaiorNumeroPastas(novapasta)) + 1;
    // With maiornumero 12 and 14 as the highest number on the disk, numero is 15. The name built
    // here serves the messages; CriaPastaCompra gets the number and the purchase's name
    // separately.
    const QString nome = planocompras::NomeNovaPasta(numero, esterecursonome);
    QString caminho;
    switch (planocompras::CriaPastaCompra(novapasta, numero, esterecursonome, &caminho)) {
    case planocompras::ResultadoPasta::Feito:
        // With criapastadeimediato the folder is created without a question to the user, so no
        // folder window is opened either.
        if (!criapastadeimediato)
            shell::openFolder(caminho);
        return;
    case planocompras::ResultadoPasta::NomeInvalido:
        Mensagem(Linguagens2::Traduz(kPastaNomeInvalido).arg(esterecursonome));
        return;
    case planocompras::ResultadoPasta::JaExiste:
        Mensagem(Linguagens2::Traduz(kPastaExiste).arg(nome));
        return;
    case planocompras::ResultadoPasta::ForaDaPasta:
    case planocompras::ResultadoPasta::Falhou:
        Mensagem(Linguagens2::Traduz(kPastaFalhou).arg(nome));
        return;
    }
}

std::optional<frmControleComprasEditar2::Escolha> frmControleComprasEditar2::EscolhePasta(const QString &pergunta)
{
    // The choice starts in the purchases folder when the site has one, otherwise in the site
    // folder itself. This is just a starting point: the user can browse out of it.
    const QString fornecimentos = fs::findInFolder(novapasta, planocompras::PastaFornecimentos);
    const QString raiz = !fornecimentos.isEmpty() && QFileInfo(fornecimentos).isDir() ? fornecimentos : novapasta;
    const std::optional<QString> escolhida = ui::dialogHost().pickFolder(pergunta, raiz);
    // Cancelling ends without a message, unlike a folder whose name part cannot be read.
    if (!escolhida || escolhida->isEmpty())
        return std::nullopt;
    const std::optional<QString> parte = PastasFornecimentos::NomeDaPasta(*escolhida);
    if (!parte || parte->trimmed().isEmpty()) {
        Mensagem(Linguagens2::Traduz(kPastaNomeSemNumeracao));
        return std::nullopt;
    }
    // cleanPath drops a trailing slash, with which QFileInfo::fileName() would give an empty name
    // later. The name part is left untrimmed, because AssociaPastaMudaPasta takes its exact length
    // off the end of the folder's name.
    return Escolha{QDir::cleanPath(*escolhida), *parte};
}

// Nothing on the disk changes here, so the folder's place is not checked; a cancelled or refused
// choice leaves the name set by Form_Load.
void frmControleComprasEditar2::AssociaPastaMudaFornecimento()
{
    if (const std::optional<Escolha> e =
            EscolhePasta(Linguagens2::Traduz(8101)))
        CompraNomeRecurso = e->parteNome;
}

void frmControleComprasEditar2::AssociaPastaMudaPasta()
{
    const std::optional<Escolha> e = EscolhePasta(Linguagens2::Traduz(8102));
    if (!e)
        return;
    // Only a folder of this site's purchases is renamed, however the user got to it.
    if (!planocompras::FilhoDeFornecimentos(novapasta, e->caminho)) {
        Mensagem(Linguagens2::Traduz(kPastaForaDeFornecimentos));
        return;
    }
    const QString nome = QFileInfo(e->caminho).fileName();
    // Keeps what stands before the name part. For a folder "07-Tintas" with the name part
    // "Tintas", 9 - 6 = 3 characters stay, and the purchase "Vernizes" gives "07-Vernizes".
    const QString novoNome = nome.left(nome.size() - e->parteNome.size()) + esterecursonome;
    switch (planocompras::RenomeiaPastaCompra(novapasta, e->caminho, novoNome)) {
    case planocompras::ResultadoPasta::Feito:
        // Only after the folder has its new name. If the map then cannot be renamed, the folder is
        // not renamed back.
        RenomeiaMapa(e->parteNome, esterecursonome);
        return;
    case planocompras::ResultadoPasta::NomeInvalido:
        Mensagem(Linguagens2::Traduz(kPastaNomeInvalido).arg(esterecursonome));
        return;
    case planocompras::ResultadoPasta::JaExiste:
        Mensagem(Linguagens2::Traduz(kPastaExiste).arg(novoNome));
        return;
    case planocompras::ResultadoPasta::ForaDaPasta:
        Mensagem(Linguagens2::Traduz(kPastaForaDeFornecimentos));
        return;
    case planocompras::ResultadoPasta::Falhou:
        Mensagem(Linguagens2::Traduz(kPastaFalhou).arg(novoNome));
        return;
    }
}

// Best effort after a folder rename: no table, or no map with the old name, ends it silently.
void frmControleComprasEditar2::RenomeiaMapa(const QString &antigo, const QString &novo)
{
    // The comparison maps named after the purchase are this site's only when the open budget is
    // the site's own; another budget's maps keep their names.
    const bool daObra = DbOrcamento.isOpen() && !OrcamentoBloqueado && !DbOrcamento.isReadOnly()
                        && fs::relativeInside(novapasta, DbOrcamento.path()).has_value();
    if (!daObra) {
        if (!g_mapaAvisado)
            Mensagem(Linguagens2::Traduz(kPastaMapaNaoRenomeado));
        // The flag belongs to the program and not to the window, so it outlives this dialog.
        g_mapaAvisado = true;
        return;
    }
    try {
        if (!DbOrcamento.hasTable(QStringLiteral("MapasComparativos")))
            return;
        // One id is taken, so one map at most is renamed even when several carry the old name.
        const db::Value id = DbOrcamento.scalar(
            QStringLiteral("SELECT ID FROM MapasComparativos WHERE MapaComparativo = ? ORDER BY ID"), {antigo});
        if (id.isNull())
            return;
        // The map as it was found by the old name: renamed only while it still has that name.
        std::optional<db::LoadedRecord> mapa =
            db::LoadedRecord::load(DbOrcamento, QStringLiteral("MapasComparativos"), QStringLiteral("ID"), id, {QStringLiteral("MapaComparativo")});
        // The record can be gone between the query and the load.
        if (!mapa)
            return;
        mapa->set(QStringLiteral("MapaComparativo"), novo);
        MensagemGravacao::Avisa(mapa->save(DbOrcamento), {{QStringLiteral("MapaComparativo"), Linguagens2::Traduz(351), {}}});
    } catch (const std::exception &erro) {
        // A database error stops here, since the folder is already renamed and the dialog still
        // has to close normally.
        qWarning() << "frmControleComprasEditar2: the comparison map could not be renamed:" << erro.what();
        Mensagem(Linguagens2::Traduz(kPastaFalhou).arg(novo));
    }
}
