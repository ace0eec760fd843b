/*
 * Keeps the personnel file in the form the queries need, through a numbered list of steps that
 * each add a table, some fields or an index. CriaFicheiro applies the steps to a new file, while
 * Abre asks PassoFeito which ones an existing file lacks and adds those, each in its own
 * transaction. AbreJanela puts the check of the user's right and the folder setting in front of
 * Abre. The outcome travels in an Abertura: its base is set only when the opening succeeds,
 * otherwise erro holds the text for the user.
 */
#include "hr/data/EsquemaRecursosHumanos.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "firm/BasesFirma.h"
#include "firm/Direitos.h"
#include "platform/settings/Settings.h"
#include "platform/fs/StoredPath.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <exception>

namespace EsquemaRecursosHumanos {

namespace {

// Numbers of texts that Linguagens2::Traduz returns. Their placeholders are filled in a fixed
// order: kAccaoFalhou takes the step's name and then the path, kSoLeitura the path and then the
// missing names, the other two a single value.
constexpr int kAccaoFalhou = 6107;
constexpr int kSemPasta = 6760;
constexpr int kSemFuncionarios = 6761;
constexpr int kSoLeitura = 6762;


using db::FieldDef;
using db::IndexDef;

// The index is called ID even where the field is spelled id or Id. Both flags are true here and
// false for the plain indexes of esquemaIndice.
IndexDef esquemaChave(const QString &campo = QStringLiteral("ID"))
{
    return {QStringLiteral("ID"), {campo}, true, true};
}

// The key index is built on a field named ID, so campos must contain one.
Passo esquemaTabela(int numero, const char *tabela, std::vector<FieldDef> campos, const char *mensagem)
{
    Passo p;
    p.numero = numero;
    p.tipo = Tipo::Tabela;
    p.tabela = QString::fromLatin1(tabela);
    p.campos = std::move(campos);
    p.indices = {esquemaChave()};
    p.mensagem = QString::fromUtf8(mensagem);
    return p;
}

Passo esquemaCampos(int numero, std::vector<FieldDef> campos, const char *mensagem)
{
    Passo p;
    p.numero = numero;
    p.tipo = Tipo::Campos;
    p.tabela = QStringLiteral("funcionarios");
    p.campos = std::move(campos);
    p.mensagem = QString::fromUtf8(mensagem);
    return p;
}

// Two steps may share the default name because PassoFeito looks an index up within its own table.
Passo esquemaIndice(int numero, const char *tabela, QStringList campos, const char *nome = "FornIndex",
                    const char *mensagem = "Foram criados indices em carvelo.ajudascusto")
{
    Passo p;
    p.numero = numero;
    p.tipo = Tipo::Indice;
    p.tabela = QString::fromLatin1(tabela);
    p.indices = {{QString::fromLatin1(nome), std::move(campos), false, false}};
    p.mensagem = QString::fromUtf8(mensagem);
    return p;
}

std::vector<Passo> esquemaPassos()
{
    const FieldDef id = FieldDef::counter(QStringLiteral("ID"));
    const FieldDef reffuncionario = FieldDef::longField(QStringLiteral("reffuncionario"));
    // Steps are applied in this order, so a table must come before the steps that index it:
    // Registos is made by 2 and indexed by 6 and 10. Callers choose steps by number, so a new one
    // goes at the end with the next number and the existing numbers stay.
    return {
        esquemaTabela(1, "Feriados",
                      {id, FieldDef::text(QStringLiteral("data")), FieldDef::boolean(QStringLiteral("feriado"))},
                      "Foi criada a tabela feriados"),
        esquemaTabela(2, "Registos",
                      {id, reffuncionario, FieldDef::date(QStringLiteral("data")), FieldDef::text(QStringLiteral("horas")),
                       FieldDef::text(QStringLiteral("obra"))},
                      "Foi criada a tabela Registos"),
        esquemaCampos(3, {FieldDef::text(QStringLiteral("ultimaobra"))}, ""),
        // vliquido stands for the three: a file that has it is never given the other two.
        esquemaCampos(4,
                      {FieldDef::doubleField(QStringLiteral("vliquido")), FieldDef::doubleField(QStringLiteral("vhora")),
                       FieldDef::boolean(QStringLiteral("duodecimos"))},
                      "Foi criado novo campo 'vliquido'"),
        esquemaTabela(5, "direitoaferias",
                      {id, reffuncionario, FieldDef::longField(QStringLiteral("ano")),
                       FieldDef::longField(QStringLiteral("diasdeferias"))},
                      "Foi criada a tabela dferias"),
        esquemaIndice(6, "Registos", {QStringLiteral("reffuncionario"), QStringLiteral("data"), QStringLiteral("obra")}),
        esquemaIndice(7, "funcionarios", {QStringLiteral("nome")}),
        esquemaCampos(8, {FieldDef::boolean(QStringLiteral("dirobra"))}, "Foi criado novo campo 'dirobra' em funcionarios"),
        esquemaCampos(9, {FieldDef::boolean(QStringLiteral("naooperario"))},
                      "Foi criado novo campo 'naooperario' em funcionarios"),
        // The year's vacation and compensation days of every employee, read at each rebuild of
        // the register: without it the count walks the year's day rows of each employee. Added
        // without a word, as it changes nothing the user sees.
        esquemaIndice(10, "Registos", {QStringLiteral("horas"), QStringLiteral("data")}, "HorasIndex", ""),
    };
}

void esquemaAplica(db::Database &base, const Passo &p)
{
    switch (p.tipo) {
    case Tipo::Tabela:
        base.createTable({p.tabela, p.campos, p.indices});
        break;
    case Tipo::Campos:
        for (const FieldDef &f : p.campos)
            base.addField(p.tabela, f);
        break;
    case Tipo::Indice:
        base.createIndex(p.tabela, p.indices.front());
        break;
    }
}

// An opening refused, with the reason the window tells the user.
Abertura esquemaRecusa(const QString &erro)
{
    Abertura a;
    a.erro = erro;
    return a;
}

QString esquemaNaoAbre(const QString &caminho, const std::exception *erro = nullptr)
{
    return Linguagens2::TextoNaoAbre(caminho, erro);
}

} // namespace

// Gives the table alone, or a dotted name such as funcionarios.vliquido or Registos.HorasIndex,
// for the log and the messages. Only the first field of a step is named.
QString Passo::nome() const
{
    switch (tipo) {
    case Tipo::Tabela:
        return tabela;
    case Tipo::Campos:
        return tabela + QLatin1Char('.') + campos.front().name;
    case Tipo::Indice:
        return tabela + QLatin1Char('.') + indices.front().name;
    }
    return tabela;
}

QString NomeFicheiro()
{
    return QStringLiteral("carvelo.ajudascusto");
}

QString CaminhoFicheiro(const QString &pastaControlo)
{
    return BasesFirma::Base(pastaControlo, NomeFicheiro());
}

// The starting form of the table. Fields such as ultimaobra and dirobra are left to the steps, so
// that new and old files get them the same way.
db::TableDef Funcionarios()
{
    return {QStringLiteral("funcionarios"),
            {FieldDef::counter(QStringLiteral("id")), FieldDef::text(QStringLiteral("nome")),
             FieldDef::date(QStringLiteral("dataadmissao")), FieldDef::date(QStringLiteral("datasaida"))},
            {esquemaChave(QStringLiteral("id"))}};
}

// Despite its name, nome is a whole number here, not text as in funcionarios.
db::TableDef Ajudas()
{
    return {QStringLiteral("ajudas"),
            {FieldDef::counter(QStringLiteral("Id")), FieldDef::longField(QStringLiteral("nome")),
             FieldDef::date(QStringLiteral("dataajuda")), FieldDef::doubleField(QStringLiteral("valorajuda"))},
            {esquemaChave(QStringLiteral("Id"))}};
}

const std::vector<Passo> &Passos()
{
    // Built once and kept for the life of the program; Abre holds pointers to its elements, which
    // therefore must not change afterwards.
    static const std::vector<Passo> passos = esquemaPassos();
    return passos;
}

// Both base tables come first because some steps add fields or an index to funcionarios. With
// ultimoPasso 5 the file has the tables and the fields of steps 3 and 4 but no step indexes, and a
// later Abre can add the rest.
void CriaFicheiro(const QString &caminho, int ultimoPasso)
{
    db::Database::createFile(caminho, [ultimoPasso](db::Database &base) {
        base.createTable(Funcionarios());
        base.createTable(Ajudas());
        for (const Passo &p : Passos())
            if (p.numero <= ultimoPasso)
                esquemaAplica(base, p);
    });
}

// A table is judged by its presence alone, not by its fields. An error while reading the
// definition is swallowed and counts as not done, so Abre then tries the step, or may refuse a
// read-only file because of it.
bool PassoFeito(const db::Database &base, const Passo &passo)
{
    try {
        const std::optional<db::TableDef> def = base.tableDef(passo.tabela);
        if (!def)
            return false;
        switch (passo.tipo) {
        case Tipo::Tabela:
            return true;
        case Tipo::Campos:
            // The first field answers for the whole step. A field added later to an existing step
            // would never reach files that already have the first one; it needs a step of its own.
            return def->field(passo.campos.front().name) != nullptr;
        case Tipo::Indice:
            return def->index(passo.indices.front().name) != nullptr;
        }
    } catch (const std::exception &) {
    }
    return false;
}

Abertura Abre(const QString &pastaControlo, int primeiro, int ultimo)
{
    Abertura abertura;
    if (pastaControlo.trimmed().isEmpty()) {
        return esquemaRecusa(Linguagens2::Traduz(kSemPasta).arg(NomeFicheiro()));
    }
    const QString caminho = CaminhoFicheiro(pastaControlo);
    const QString nome = QDir::toNativeSeparators(caminho);
    if (!BasesFirma::Existe(caminho)) {
        qWarning() << "There is no personnel database in the folder:" << caminho;
        return esquemaRecusa(esquemaNaoAbre(caminho));
    }
    db::Database base;
    try {
        // Opening and the look for funcionarios share one handler, so a file that opens but cannot
        // be read is refused with the same text as one that does not open.
        base = db::Database::open(caminho, BasesFirma::ModoAbertura(caminho));
        if (!base.hasTable(QStringLiteral("funcionarios"))) {
            return esquemaRecusa(Linguagens2::Traduz(kSemFuncionarios).arg(nome));
        }
    } catch (const std::exception &e) {
        qWarning() << "The personnel database could not be opened:" << e.what();
        return esquemaRecusa(esquemaNaoAbre(caminho, &e));
    }
    // The upkeep is a file's: on a server every table came in its current form with the move.
    if (base.isOnServer()) {
        abertura.base = base;
        return abertura;
    }

    std::vector<const Passo *> falta;
    // Both ends of the range are included. The missing steps are all found before the first is
    // applied.
    for (const Passo &p : Passos())
        if (p.numero >= primeiro && p.numero <= ultimo && !PassoFeito(base, p))
            falta.push_back(&p);

    if (base.isReadOnly()) {
        // Without a table or field the queries cannot run; a missing index only slows them.
        QStringList nomes;
        bool bloqueia = false;
        for (const Passo *p : falta) {
            nomes << p->nome();
            // One missing table or field is enough to refuse, but the message lists the missing
            // indexes too.
            bloqueia = bloqueia || p->tipo != Tipo::Indice;
        }
        if (bloqueia) {
            return esquemaRecusa(Linguagens2::Traduz(kSoLeitura).arg(nome, nomes.join(QStringLiteral(", "))));
        }
        // Missing indexes are passed over here without any message to the caller.
        abertura.base = base;
        return abertura;
    }

    for (const Passo *p : falta) {
        try {
            // A step with several fields must go in whole: if vliquido were kept and vhora failed,
            // PassoFeito would take the step as done and vhora would never be added.
            db::Transaction t(base);
            esquemaAplica(base, *p);
            t.commit();
        } catch (const std::exception &e) {
            qWarning() << "The personnel database upgrade could not add" << p->nome() << ":" << e.what();
            // The steps committed before this one stay in the file and in acrescentados, but no
            // base is handed over. The next opening finds them done and goes on from the one that
            // failed.
            abertura.erro = Linguagens2::Traduz(kAccaoFalhou).arg(p->nome(), nome);
            return abertura;
        }
        abertura.acrescentados << p->nome();
        // Upkeep of the firm's file is the program's business, not the user's: the log keeps it.
        if (!p->mensagem.isEmpty())
            qInfo().noquote() << "Personnel file upkeep:" << p->mensagem;
    }
    abertura.base = base;
    return abertura;
}

// Can throw AutorizacaoIlegivel when the rights cannot be read; AbreJanela turns that into a
// refusal, and any other caller has to handle it.
bool DireitoRH()
{
    return Direitos::TemAutorizacao(QStringLiteral("RecursosHumanos"));
}

Abertura AbreJanela(int semDireito, int primeiro, int ultimo)
{
    try {
        // The right is checked before the setting is read or the file touched. A user without it
        // gets the caller's own text, whose number is semDireito.
        if (!DireitoRH())
            return esquemaRecusa(Linguagens2::Traduz(semDireito));
    } catch (const FuncoesPublicas::AutorizacaoIlegivel &e) {
        return esquemaRecusa(e.texto());
    }
    // Read again at each opening, so a changed folder takes effect without a restart. The shared
    // PastaControlo keeps the new value even when Abre then refuses.
    PastaControlo = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                                         QStringLiteral("NomePastaDadosControlo"), QString());
    return Abre(PastaControlo, primeiro, ultimo);
}

} // namespace EsquemaRecursosHumanos
