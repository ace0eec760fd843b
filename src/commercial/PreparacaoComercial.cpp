#include "commercial/PreparacaoComercial.h"

#include "commercial/data/DadosEmpresa.h"

#include "commercial/data/ImportacoesIniciais.h"
#include "commercial/data/RegraPago.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/DocumentosExternos.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/TabelasExternas.h"
#include "platform/db/DbError.h"
#include "platform/fs/StoredPath.h"
#include "platform/shell/Shell.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/XbaseError.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace PreparacaoComercial {

namespace {

using EsquemaControloCustos::Conjunto;

constexpr int kPreparacaoPastaEmFalta = 6700;
constexpr int kPreparacaoNaoPreenchida = 6702;
constexpr int kPreparacaoNaoGravada = 6123;
constexpr int kPreparacaoCriarVazia = 6734;

bool preparacaoPastaExiste(const QString &pasta)
{
    return !pasta.trimmed().isEmpty() && QFileInfo(fs::localPath(pasta)).isDir();
}

// The paid marks after the documents' first fill, the main window's bar showing how far it went.
void preparacaoRecalcula(db::Database &base)
{
    if (base.scalar(QStringLiteral("SELECT 1 FROM Faturas LIMIT 1")).isNull())
        return;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(13711), MsgBoxCentrada::Ok);
    try {
        RegraPago::Recalcula(base, [](int feito, int total) {
            JanelaPrincipal::MostraProgresso(feito, total);
            QCoreApplication::processEvents();
        });
    } catch (const db::DbError &e) {
        JanelaPrincipal::MostraProgresso(0, 0);
        BaseControlo::AvisaFalha(e, base.path());
    }
}

// A table whose source cannot be read made empty on the user's word, its fill recorded so that
// no later opening fills it.
void preparacaoPerguntaVazia(db::Database &base, const QString &tabela, const QString &causa)
{
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPreparacaoCriarVazia).arg(tabela, causa), MsgBoxCentrada::Aviso | MsgBoxCentrada::SimNao)
        != MsgBoxCentrada::Sim)
        return;
    try {
        db::Transaction t(base);
        ImportacoesIniciais::Regista(base, tabela, 0, Relogio::Hoje(), shell::currentUserName());
        t.commit();
    } catch (const db::DbError &e) {
        BaseControlo::AvisaFalha(e, base.path());
    }
}

// One fill, whole or not at all; the reason told when not.
void preparacaoPreenche(db::Database &base, const ImportacoesIniciais::Importacao &f, const QString &pastaEmpresa)
{
    const QString tabela = QString::fromLatin1(f.tabela);
    QString causa;
    QStringList avisos;
    try {
        const xbase::Table origem = xbase::Table::open(pastaEmpresa, QString::fromLatin1(f.origem));
        db::Transaction t(base);
        const qint64 linhas = f.preenche(base, origem, avisos);
        ImportacoesIniciais::Regista(base, tabela, linhas, Relogio::Hoje(), shell::currentUserName());
        t.commit();
    } catch (const DocumentosExternos::Ilegivel &e) {
        causa = e.causa;
    } catch (const xbase::Error &e) {
        // The firm's clients may well start empty: without the outside program's table the user
        // chooses, and No leaves it for the next opening.
        if (e.kind() == xbase::ErrorKind::MissingTable && tabela == QLatin1String("Clientes")) {
            preparacaoPerguntaVazia(base, tabela, TabelasExternas::DescreveErro(e));
            return;
        }
        causa = TabelasExternas::DescreveErro(e);
    } catch (const db::DbError &e) {
        qWarning() << "The ledger table could not be filled:" << e.text() << e.detail();
        causa = Linguagens2::Traduz(kPreparacaoNaoGravada).arg(QFileInfo(base.path()).fileName());
    }
    if (causa.isEmpty()) {
        for (const QString &aviso : avisos)
            MsgBoxCentrada::MostraMensagem(aviso, MsgBoxCentrada::Aviso);
        if (QLatin1String(f.tabela) == QLatin1String("Faturas"))
            preparacaoRecalcula(base);
        return;
    }
    qWarning() << "The ledger table" << tabela << "was not filled:" << causa;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPreparacaoNaoPreenchida).arg(tabela, QString::fromLatin1(f.origem), causa), MsgBoxCentrada::Aviso);
}

// The firm's letterhead items, made once with the table: their names only, the values typed later.
// A seed that fails is undone and told; the window opens and the next opening tries again.
void preparacaoSemeiaDadosEmpresa(db::Database &base, const QString &caminho, bool semeada)
{
    const QString tabela = QStringLiteral("DadosEmpresa");
    try {
        if (base.isReadOnly() || !base.hasTable(tabela) || semeada)
            return;
        db::Transaction t(base);
        for (const char *item : DadosEmpresa::ItensIniciais)
            base.execute(db::Replacement::creator("a new letterhead table gets its items"), QStringLiteral("INSERT INTO DadosEmpresa (nomedodado) VALUES (?)"), {QString::fromLatin1(item)});
        ImportacoesIniciais::Regista(base, tabela, std::size(DadosEmpresa::ItensIniciais), Relogio::Hoje(), shell::currentUserName());
        t.commit();
    } catch (const db::DbError &e) {
        BaseControlo::AvisaFalha(e, caminho);
    }
}

} // namespace

void LePastas()
{
    PastaDadosEmpresa = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDados"));
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
    PastaModelosFornecimentos = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaModelofornecimentos"));
}

bool Garante()
{
    LePastas();
    return Garante(PastaControlo, PastaDadosEmpresa);
}

bool Garante(const QString &pastaControlo, const QString &pastaEmpresa)
{
    const QString caminho = BaseControlo::CaminhoFicheiro(pastaControlo);
    db::Database base;
    try {
        base = BaseControlo::Abre(pastaControlo);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, caminho);
        return false;
    }

    for (Conjunto c : {Conjunto::Comercial, Conjunto::Fornecedores, Conjunto::FaturasFornecedores, Conjunto::LinhasFornecedores})
        if (!AvisosControlo::AdicionaEmFalta(base, c).abre)
            return false;

    // Whether each table was filled (and the letterhead seeded), asked at once: every commercial
    // window asks it as it opens.
    std::vector<const ImportacoesIniciais::Importacao *> porPreencher;
    bool semeada = true;
    try {
        std::vector<const ImportacoesIniciais::Importacao *> presentes;
        QStringList tabelas;
        for (const ImportacoesIniciais::Importacao &f : ImportacoesIniciais::Importacoes())
            if (base.hasTable(QString::fromLatin1(f.tabela))) {
                presentes.push_back(&f);
                tabelas << QString::fromLatin1(f.tabela);
            }
        const QString letreiro = QStringLiteral("DadosEmpresa");
        const bool comLetreiro = !base.isReadOnly() && base.hasTable(letreiro);
        if (comLetreiro)
            tabelas << letreiro;
        const std::vector<bool> feitas = ImportacoesIniciais::Importadas(base, tabelas);
        for (std::size_t i = 0; i < presentes.size(); ++i)
            if (!feitas[i])
                porPreencher.push_back(presentes[i]);
        semeada = !comLetreiro || feitas.back();
    } catch (const db::DbError &e) {
        BaseControlo::AvisaFalha(e, caminho);
        return false;
    }
    if (!porPreencher.empty() && base.isReadOnly())
        porPreencher.clear(); // nothing can be written; the tables are read as they are
    if (!porPreencher.empty() && !preparacaoPastaExiste(pastaEmpresa)) {
        QStringList tabelas;
        for (const ImportacoesIniciais::Importacao *f : porPreencher)
            tabelas << QString::fromLatin1(f->tabela);
        const int resposta = MsgBoxCentrada::MostraMensagem(
            Linguagens2::Traduz(kPreparacaoPastaEmFalta).arg(QDir::toNativeSeparators(pastaEmpresa), tabelas.join(QStringLiteral(", "))),
            MsgBoxCentrada::Aviso | MsgBoxCentrada::SimNao);
        if (resposta != MsgBoxCentrada::Sim)
            return false;
        try {
            db::Transaction t(base);
            for (const QString &tabela : tabelas)
                ImportacoesIniciais::Regista(base, tabela, 0, Relogio::Hoje(), shell::currentUserName());
            t.commit();
        } catch (const db::DbError &e) {
            BaseControlo::AvisaFalha(e, caminho);
            return false;
        }
        porPreencher.clear();
    }
    for (const ImportacoesIniciais::Importacao *f : porPreencher)
        preparacaoPreenche(base, *f, pastaEmpresa);
    preparacaoSemeiaDadosEmpresa(base, caminho, semeada);

    return AvisosControlo::AdicionaEmFalta(base, Conjunto::ComercialCampos).abre;
}

} // namespace PreparacaoComercial
