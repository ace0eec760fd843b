/*
 * Builds, extends and reads the firm's shared configuration database, whose general settings sit
 * in the first record of one table. Settings that are secrets take a longer path: the secret store
 * is asked first, under a key made of file and column, then the column in the file, and last a
 * prompt the program has registered. Options of single users come from the same file, with the
 * local settings behind them. Reading prefers a connection that is already open and opens the file
 * read-only otherwise.
 */
#include "firm/BaseConfiguracao.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "firm/BasesFirma.h"
#include "firm/EmpresasGrupo.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"
#include "platform/secrets/SecretStore.h"
#include "platform/settings/Settings.h"

#include <QDebug>
#include <QFileInfo>

namespace BaseConfiguracao {

const QString NomeFicheiro = QStringLiteral("carvelo.configur");
const QString TabelaParametros = QStringLiteral("configur");
const QString CampoLoginSemCifra = QStringLiteral("smtp_login_sem_cifra");

namespace {

// The columns CampoSecreto recognises; a new secret column must be added here to be treated as
// one.
const char *const configuracaoCamposSecretos[] = {"smtp_password", "filezilla_password", "pesquisa_nif_chave"};

QString configuracaoMensagemCampo(const QString &campo)
{
    return QStringLiteral("Foi criado o campo ") + campo + QStringLiteral(" em configur");
}

// The read of the values record, the first in key order (its key the first field), spelt as both
// engines find the table whatever the case it was made in. Said ahead of a look for one of its
// fields, on a server it comes in the exchange that tells a session new to the database its
// tables, not in one after it.
db::AheadRead configuracaoLeituraValores()
{
    return {QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(TabelaParametros)};
}

// The values record; null when the table holds none.
std::optional<db::Recordset> configuracaoRegistoValores(db::Database &base)
{
    if (!base.hasTable(TabelaParametros))
        return std::nullopt;
    // Uses the very text that was announced to readAhead, so the two can't drift apart and the
    // read made ahead can serve this one.
    db::Recordset registos = base.openRecordset(configuracaoLeituraValores().sql);
    if (registos.eof())
        return std::nullopt;
    return registos;
}

QString configuracaoValorNoFicheiro(db::Database &base, const QString &coluna)
{
    base.readAhead({configuracaoLeituraValores()});
    // A missing column, a missing table and a missing record all give the same empty text as an
    // empty value. Callers that need to tell them apart use configuracaoParametro.
    if (!base.hasField(TabelaParametros, coluna))
        return {};
    std::optional<db::Recordset> valores = configuracaoRegistoValores(base);
    return valores ? valores->value(coluna).toText() : QString();
}

} // namespace

QString CaminhoFicheiro(const QString &pastaControlo)
{
    return BasesFirma::Base(pastaControlo, NomeFicheiro);
}

bool ExisteFicheiro(const QString &pastaControlo)
{
    const QString caminho = CaminhoFicheiro(pastaControlo);
    return BasesFirma::Existe(caminho);
}

db::TableDef TabelaConfigur(bool comCamposPosteriores)
{
    using db::FieldDef;
    // The positions noted beside the fields are relied on by DescricoesConfigur, which refers to
    // columns by number. A field inserted in the middle would shift those descriptions onto the
    // wrong columns, so new ones go at the end.
    db::TableDef tabela;
    tabela.name = TabelaParametros;
    tabela.fields = {
        FieldDef::counter(QStringLiteral("ID")),                         // 0
        FieldDef::text(QStringLiteral("smtp")),                          // 1
        FieldDef::text(QStringLiteral("smtp_utilizador")),               // 2
        FieldDef::text(QStringLiteral("smtp_password")),                 // 3
        FieldDef::text(QStringLiteral("rodape_fonte")),                  // 4
        FieldDef::memo(QStringLiteral("email_compras_seguranca")),       // 5
        FieldDef::memo(QStringLiteral("email_compras")),                 // 6
        FieldDef::memo(QStringLiteral("rodape_1")),                      // 7
        FieldDef::memo(QStringLiteral("rodape_2")),                      // 8
        FieldDef::memo(QStringLiteral("rodape_3")),                      // 9
        FieldDef::memo(QStringLiteral("rodape_4")),                      // 10
        FieldDef::memo(QStringLiteral("rodape_5")),                      // 11
        FieldDef::memo(QStringLiteral("rodape_6")),                      // 12
        FieldDef::memo(QStringLiteral("rodape_7")),                      // 13
        FieldDef::text(QStringLiteral("filezilla_path")),                // 14
        FieldDef::memo(QStringLiteral("email_qualidade_nivel1")),        // 15
        FieldDef::text(QStringLiteral("computador_que_envia_emails")),   // 16
        FieldDef::text(QStringLiteral("filezilla_user")),                // 17
        FieldDef::memo(QStringLiteral("email_qualidade_nivel2")),        // 18
        FieldDef::text(QStringLiteral("filezilla_password")),            // 19
        FieldDef::text(QStringLiteral("ftp_URL")),                       // 20
    };
    // Added after the first 21, so positions 0 to 20 are the same with or without them;
    // avisadadosdeobra takes 21.
    if (comCamposPosteriores) {
        tabela.fields.push_back(FieldDef::boolean(QStringLiteral("avisadadosdeobra")));
        tabela.fields.push_back(FieldDef::text(QStringLiteral("pastaplaneamento")));
        // The taxpayer-number lookup service: its https address and its key (a secret).
        tabela.fields.push_back(FieldDef::text(QStringLiteral("pesquisa_nif_url")));
        tabela.fields.push_back(FieldDef::text(QStringLiteral("pesquisa_nif_chave")));
        // The quality system's mails: their sender, its display name and the general report's
        // recipient (one address or several).
        tabela.fields.push_back(FieldDef::text(QStringLiteral("RemetenteSGQ")));
        tabela.fields.push_back(FieldDef::text(QStringLiteral("NomeRemetenteSGQ")));
        tabela.fields.push_back(FieldDef::memo(QStringLiteral("DestinatarioRelatorioGeral")));
        // The one mail server the firm lets have its login without encryption, by its name.
        tabela.fields.push_back(FieldDef::text(CampoLoginSemCifra));
    }
    tabela.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
    return tabela;
}

QStringList CamposPosteriores()
{
    // The same names, in the same order, as the fields TabelaConfigur adds at its end. A column
    // added there has to be added here too.
    return {QStringLiteral("avisadadosdeobra"), QStringLiteral("pastaplaneamento"), QStringLiteral("pesquisa_nif_url"),
            QStringLiteral("pesquisa_nif_chave"), QStringLiteral("RemetenteSGQ"), QStringLiteral("NomeRemetenteSGQ"),
            QStringLiteral("DestinatarioRelatorioGeral"), CampoLoginSemCifra};
}

void CriaFicheiro(const QString &caminho, const std::function<void(db::Database &)> &completa)
{
    // The order inside counts: the table comes before its record, the users' table follows, and
    // the caller's completa runs last so that it finds both tables in place.
    db::Database::createFile(caminho, [&completa](db::Database &base) {
        const db::TableDef tabela = TabelaConfigur();
        base.createTable(tabela);
        // Every reader finds a value in every column of the values record.
        QStringList campos, marcas;
        db::Params valores;
        for (const db::FieldDef &campo : tabela.fields) {
            // The database numbers the counter itself. For every other field a name, a mark and a
            // value are added together, so the nth mark belongs to the nth value.
            if (campo.type == db::FieldType::Counter)
                continue;
            campos.append(db::Database::quoteIdentifier(campo.name));
            marcas.append(QStringLiteral("?"));
            valores.push_back(campo.type == db::FieldType::Boolean ? db::Value(false) : db::Value(QString()));
        }
        base.execute(db::Replacement::creator("a new configuration file's values record"), QStringLiteral("INSERT INTO configur (") + campos.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                         + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                     valores);
        FuncoesPublicas::CriaTabelaConfUtilizadores(base);
        // An empty std::function would throw if called, so completa may be left out.
        if (completa)
            completa(base);
    });
}

namespace {

std::optional<db::Value> configuracaoParametro(db::Database &base, const QString &coluna)
{
    // Nothing means that the column or the record is missing. A record whose column is null still
    // gives a value, a null one, and LoginSemCifraPara tests for both.
    if (!base.hasField(TabelaParametros, coluna))
        return std::nullopt;
    if (std::optional<db::Recordset> valores = configuracaoRegistoValores(base))
        return valores->value(base.findField(TabelaParametros, coluna));
    return std::nullopt;
}

} // namespace

std::optional<db::Value> LeParametro(const QString &pastaControlo, const QString &coluna)
{
    // Checked first so that a firm without the file gets a quiet "nothing" instead of a logged
    // database error.
    if (!ExisteFicheiro(pastaControlo))
        return std::nullopt;
    try {
        // The rights store is this database: the connection the run keeps to it answers, where
        // it is open, without a second one to the same file.
        const QString caminho = CaminhoFicheiro(pastaControlo);
        std::optional<db::Value> valor;
        // A true answer means that the open connection has run the lambda, so valor is final even
        // when it holds nothing. Only a false one leads to opening the file here.
        if (FuncoesPublicas::LePelaLigacaoDireitos(caminho, [&](db::Database &base) { valor = configuracaoParametro(base, coluna); }))
            return valor;
        db::Database base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        base.readAhead({configuracaoLeituraValores()});
        return configuracaoParametro(base, coluna);
    } catch (const db::DbError &e) {
        // A failed read is logged and then looks to the caller like a setting that isn't there.
        qWarning("The firm's configuration could not be read: %s", qPrintable(e.text()));
    }
    return std::nullopt;
}

QString LoginSemCifraPara(const QString &pastaControlo)
{
    const std::optional<db::Value> valor = LeParametro(pastaControlo, CampoLoginSemCifra);
    // A missing setting, a null one and one made of blanks all come out as empty text, so callers
    // have one case to test.
    return valor && !valor->isNull() ? valor->toText().trimmed() : QString();
}

std::vector<std::pair<int, QString>> DescricoesConfigur()
{
    // Each number is a field's position in TabelaConfigur: 5 is email_compras_seguranca and 16 is
    // computador_que_envia_emails.
    return {
        {5, QStringLiteral("utilizadores que recebem comunicações apenas de subempreitada")},
        {6, QStringLiteral("utilizadores que recebem comunicações de compras de materiais, subempreitadas, atraso de compras")},
        {15, QStringLiteral("utilizadores que recebem comunicações de não conformidades, reclamações, tarefas de obras, tarefas do SGQ")},
        {16, QStringLiteral("nome do utilizador que envia emails automáticos")},
        {18, QStringLiteral("utilizadores que recebem comunicações de ações corretivas ou preventivas")},
    };
}

bool AdicionaCampoSeFaltar(db::Database &base, const QString &campo)
{
    // Calling this again is harmless: once the column is there the answer is false and nothing is
    // written. True is returned only by the call that added it.
    if (!base.hasTable(TabelaParametros) || base.hasField(TabelaParametros, campo))
        return false;
    const db::TableDef tabela = TabelaConfigur();
    // The type comes from TabelaConfigur, so an upgraded file gets the same column as a new one. A
    // name unknown there is refused, not added with a guessed type.
    const db::FieldDef *def = tabela.field(campo);
    if (!def)
        return false;
    base.addField(base.findTable(TabelaParametros), *def);
    // A field added on opening is upkeep, told to the log rather than to the user.
    qInfo().noquote() << "Configuration upkeep:" << configuracaoMensagemCampo(campo);
    return true;
}

void CriarCampoAvisaDadosDeObra(db::Database &base)
{
    AdicionaCampoSeFaltar(base, QStringLiteral("avisadadosdeobra"));
}

void CriarCampoPastaPlaneamento(db::Database &base)
{
    AdicionaCampoSeFaltar(base, QStringLiteral("pastaplaneamento"));
}

bool CampoSecreto(const QString &coluna)
{
    for (const char *campo : configuracaoCamposSecretos)
        if (coluna.compare(QLatin1String(campo), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString ChaveSegredo(const QString &caminhoFicheiro, const QString &coluna)
{
    // For a file /dados/x and the column SMTP_Password the key is "/dados/x#smtp_password". The
    // full path keeps the secrets of two firms apart, and the lower case lets any spelling of the
    // column find the same entry. A file that moves gets new keys.
    return QFileInfo(caminhoFicheiro).absoluteFilePath() + QLatin1Char('#') + coluna.toLower();
}

bool TemPalavraPasse(db::Database &base, const QString &caminhoFicheiro, const QString &coluna)
{
    // An entry in the store settles the matter even if it is empty: the answer is then no, and the
    // file isn't looked at.
    if (const std::optional<QString> guardada = secrets::secretStore().read(ChaveSegredo(caminhoFicheiro, coluna)))
        return !guardada->isEmpty();
    return !configuracaoValorNoFicheiro(base, coluna).isEmpty();
}

bool GuardaPalavraPasse(db::Database &base, const QString &caminhoFicheiro, const QString &coluna,
                        const QString &valor)
{
    // The store is written before the file's copy is cleared, so if that write throws, the old
    // copy is still there to be read.
    secrets::SecretStore &cofre = secrets::secretStore();
    const QString chave = ChaveSegredo(caminhoFicheiro, coluna);
    if (valor.isEmpty())
        cofre.remove(chave);
    else
        cofre.write(chave, valor);
    // A copy an older program left in the shared file goes.
    if (base.hasField(TabelaParametros, coluna)) {
        // This runs for an emptied password too. Were the old copy kept, SegredoGuardado would
        // find nothing in the store, fall back to the file and bring the removed password back.
        if (std::optional<db::Recordset> valores = configuracaoRegistoValores(base)) {
            // The record is edited only when there is something to clear, which spares the shared
            // file a write at each save.
            if (!valores->value(coluna).toText().isEmpty()) {
                valores->edit();
                valores->setValue(base.findField(TabelaParametros, coluna), QString());
                valores->update(db::Replacement::upkeep("an older program's copy of a protected value cleared"));
            }
        }
    }
    // True only for a password that was set and went into a store that calls itself persistent.
    // After a removal the answer is false, although the removal was done.
    return !valor.isEmpty() && cofre.persistent();
}

std::optional<QString> SegredoGuardado(const QString &pastaControlo, const QString &coluna)
{
    const QString caminho = CaminhoFicheiro(pastaControlo);
    // Without a path there is no key to look under and no file to read.
    if (caminho.isEmpty())
        return std::nullopt;
    if (std::optional<QString> guardada = secrets::secretStore().read(ChaveSegredo(caminho, coluna)))
        return guardada;
    if (BasesFirma::Existe(caminho)) {
        // Unlike in LeParametro, a database error here isn't caught and reaches the caller. An
        // empty column counts as no secret, so PalavraPasse goes on to ask.
        db::Database base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        const QString noFicheiro = configuracaoValorNoFicheiro(base, coluna);
        if (!noFicheiro.isEmpty())
            return noFicheiro;
    }
    return std::nullopt;
}

namespace {

// "Palavra-passe (%1):", the column named; the prompt's title is "Configurações".
constexpr int kPedidoPalavraPasse = 9961;
constexpr int kTituloConfiguracoes = 7154;

PedidoPalavraPasse &configuracaoPedido()
{
    // Being local to the function, it is built at the first call, so a prompt can be registered
    // however early the program does so. It then lasts for the whole run.
    static PedidoPalavraPasse pedido;
    return pedido;
}

} // namespace

void DefinePedidoPalavraPasse(PedidoPalavraPasse pedido)
{
    // A later registration replaces the earlier one, and an empty function turns asking off:
    // PalavraPasse then returns nothing.
    configuracaoPedido() = std::move(pedido);
}

std::optional<QString> PalavraPasse(const QString &pastaControlo, const QString &coluna)
{
    if (std::optional<QString> guardada = SegredoGuardado(pastaControlo, coluna))
        return guardada;
    const PedidoPalavraPasse &pede = configuracaoPedido();
    if (!pede)
        return std::nullopt;
    std::optional<QString> pedida = pede(Linguagens2::Traduz(kPedidoPalavraPasse).arg(coluna), Linguagens2::Traduz(kTituloConfiguracoes));
    const QString caminho = CaminhoFicheiro(pastaControlo);
    // Storing the answer means the next call finds it without asking. A cancelled prompt stores
    // nothing, and without a path the answer serves this call alone.
    if (pedida && !caminho.isEmpty())
        secrets::secretStore().write(ChaveSegredo(caminho, coluna), *pedida);
    return pedida;
}

// A typed text as a value of the column's type; nothing when it cannot be one.
std::optional<db::Value> ValorDoTexto(db::FieldType tipo, const QString &texto)
{
    const QString t = texto.trimmed();
    switch (tipo) {
    case db::FieldType::Boolean:
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return db::Value(true);
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t.isEmpty())
            return db::Value(false);
        // Other texts for a Boolean are tried as numbers: "2" gives true, "0" gives false, and a
        // word that is no number gives nothing.
        [[fallthrough]];
    case db::FieldType::Long:
    case db::FieldType::Integer:
    case db::FieldType::Byte:
    case db::FieldType::Single:
    case db::FieldType::Double:
    case db::FieldType::Currency: {
        // A cleared cell becomes a null value, which differs from the nothing returned for an
        // unreadable text. Booleans don't get this far when empty, as they have already become
        // false.
        if (t.isEmpty())
            return db::Value();
        bool ok = false;
        // The user's regional format is tried first and the plain one with a decimal point second.
        // Where the comma is the decimal mark, "2,5" is read at the first attempt and "2.5" can
        // still be accepted by the other.
        double numero = FuncoesPublicas::regionalSettings().toDouble(t, &ok);
        if (!ok)
            numero = QLocale::c().toDouble(t, &ok);
        if (!ok)
            return std::nullopt;
        if (tipo == db::FieldType::Boolean)
            return db::Value(numero != 0);
        return db::Value(numero);
    }
    case db::FieldType::Date: {
        const QDateTime data = db::Value::dateFromText(t);
        if (t.isEmpty())
            return db::Value();
        // The empty text was dealt with just above because it has no valid date either, and would
        // otherwise be refused instead of clearing the field.
        if (!data.isValid())
            return std::nullopt;
        return db::Value(data);
    }
    default:
        // Text keeps the spaces typed around it: t was trimmed for the other types only.
        return db::Value(texto);
    }
}

QString LerOpcaoUtilizador(const QString &seccao, const QString &chave, const QString &predefinido)
{
    // front() is safe on this result because the list has one entry for each option asked, even
    // when nothing could be read.
    return LerOpcoesUtilizador(seccao, {{chave, predefinido}}).front();
}

std::vector<QString> LerOpcoesUtilizador(const QString &seccao, const std::vector<std::pair<QString, QString>> &opcoes)
{
    // Sized at the start so that each early return still gives one text per option, in the order
    // asked. Those texts are empty; the defaults given are used only when the users' values could
    // be read.
    std::vector<QString> lidas(opcoes.size());
    const QString pasta = EmpresasGrupo::PastaControloEmpresa(0);
    if (!ExisteFicheiro(pasta))
        return lidas;
    const QString utilizador = FuncoesPublicas::UtilizadorActual();
    if (utilizador.isEmpty())
        return lidas;
    // The rights read a moment ago in the same scope hold the same rows: the start applies a firm
    // with the rights and these options together.
    FuncoesPublicas::ValoresUtilizador valores;
    // Three sources are tried, cheapest first: values already read in this scope, the open rights
    // connection, and last a read-only connection of its own.
    if (std::optional<FuncoesPublicas::ValoresUtilizador> lidos = FuncoesPublicas::ValoresLidosNaLeitura(CaminhoFicheiro(pasta))) {
        valores = std::move(*lidos);
    } else {
        try {
            if (std::optional<FuncoesPublicas::ValoresUtilizador> pelaLigacao =
                    FuncoesPublicas::ValoresPelaLigacaoDireitos(CaminhoFicheiro(pasta), utilizador)) {
                valores = std::move(*pelaLigacao);
            } else {
                db::Database base = db::Database::open(CaminhoFicheiro(pasta), db::Database::Mode::ReadOnly);
                valores = FuncoesPublicas::LeValoresUtilizador(base, utilizador);
            }
        } catch (const db::DbError &e) {
            qWarning("The users' configuration could not be read: %s", qPrintable(e.text()));
            return lidas;
        }
    }
    for (std::size_t i = 0; i < opcoes.size(); ++i) {
        const auto &[chave, predefinido] = opcoes[i];
        const std::optional<QString> valor = FuncoesPublicas::ValorLido(valores, chave);
        // A value found for the user wins even when it is empty. The local settings, and through
        // them the default, are asked only when the user has no value under that key.
        lidas[i] = valor ? *valor : settings::GetSetting(QStringLiteral("VidAdud"), seccao, chave, predefinido);
    }
    return lidas;
}

} // namespace BaseConfiguracao
