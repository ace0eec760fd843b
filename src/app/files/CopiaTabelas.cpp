#include "app/files/CopiaTabelas.h"

#include "common/Linguagens2.h"
#include "costcontrol/data/BaseControlo.h"
#include "platform/db/Database.h"
#include "platform/fs/StoredPath.h"

#include <QDebug>
#include <QFileInfo>

#include <exception>

namespace CopiaTabelas {

namespace {

const QString copiaAlias = QStringLiteral("origem");

// "«%1» is not in %2."
constexpr int kCopiaTabelaEmFalta = 8931;
// "Not in the control folder, nothing copied from them: %1"
constexpr int kCopiaFicheirosAusentes = 8932;
// "Tables copied: %1. Tables skipped: %2. Tables that failed: %3."
constexpr int kCopiaContagens = 5138;

// One table into the target, replacing the one there when asked to: all or nothing.
void copiaTabela(db::Database &alvo, const db::TableDef &definicao, bool existe)
{
    QStringList campos;
    for (const db::FieldDef &f : definicao.fields)
        campos << db::Database::quoteIdentifier(f.name);
    const QString lista = campos.join(QStringLiteral(", "));
    db::Transaction t(alvo);
    if (existe)
        alvo.dropTable(definicao.name);
    alvo.createTable(definicao);
    alvo.execute(db::Replacement::batch("tables copied from another file"), QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3.%1")
                     .arg(alvo.quotedTable(definicao.name), lista, db::Database::quoteIdentifier(copiaAlias)));
    t.commit();
}

} // namespace

const std::vector<Origem> &Origens()
{
    static const std::vector<Origem> origens = {
        {QStringLiteral("carvelo.enc"), {QStringLiteral("Encomendas"), QStringLiteral("Layout")}},
        {QStringLiteral("carvelo.conf"), {QStringLiteral("Conferencias")}},
        {QStringLiteral("carvelo.obras"),
         {QStringLiteral("AcoesObras"), QStringLiteral("FaturacaoMensal"), QStringLiteral("Obras"),
          QStringLiteral("garantias"), QStringLiteral("garantiasanos"), QStringLiteral("garantiasentidades"),
          QStringLiteral("Objetivos"), QStringLiteral("ObjetivosObra"), QStringLiteral("ObjetivosObra2"),
          QStringLiteral("PlanoSemanaB"), QStringLiteral("PlanoSemanasA"), QStringLiteral("Registocomprascriticas"),
          QStringLiteral("RegistoConsultas"), QStringLiteral("registosatrasos"), QStringLiteral("registoscompras"),
          QStringLiteral("registoscustos"), QStringLiteral("Scrum")}},
        {QStringLiteral("carvelo.obrasmensal"), {QStringLiteral("ObrasMensal")}},
        {QStringLiteral("carvelo.responsaveis"), {QStringLiteral("Responsaveis")}},
    };
    return origens;
}

Resultado Copiar(const QString &pasta, const QString &destino, const std::function<bool(const QString &tabela)> &substituir)
{
    // A firm without its cost-control database gets a whole one first; its tables are new and
    // empty, so those the sources hold replace them without asking.
    const bool novo = !QFileInfo::exists(destino);
    if (novo)
        BaseControlo::CriaBaseControlo(destino);
    db::Database alvo = db::Database::open(destino);
    Resultado resultado;
    for (const Origem &origem : Origens()) {
        const QString caminho = fs::findInFolder(fs::localPath(pasta), origem.ficheiro);
        if (caminho.isEmpty() || !QFileInfo(caminho).isFile()) {
            resultado.ausentes << origem.ficheiro;
            continue;
        }
        db::Database fonte;
        bool ligada = false;
        try {
            fonte = db::Database::open(caminho, db::Database::Mode::ReadOnly);
            alvo.attach(caminho, copiaAlias);
            ligada = true;
        } catch (const std::exception &erro) {
            qWarning() << "The side database" << origem.ficheiro << "could not be read:" << erro.what();
            const QString causa = origem.ficheiro + QStringLiteral(": ") + Linguagens2::CausaTraduzida(erro);
            for (const QString &tabela : origem.tabelas)
                resultado.falhadas.push_back({tabela, causa});
            continue;
        }
        for (const QString &tabela : origem.tabelas) {
            const std::optional<db::TableDef> definicao = fonte.tableDef(tabela);
            if (!definicao) {
                resultado.falhadas.push_back({tabela, Linguagens2::Traduz(kCopiaTabelaEmFalta).arg(tabela, origem.ficheiro)});
                continue;
            }
            const bool existe = alvo.hasTable(tabela);
            if (existe && !novo && !substituir(tabela)) {
                resultado.ignoradas << tabela;
                continue;
            }
            try {
                copiaTabela(alvo, *definicao, existe);
                resultado.copiadas << tabela;
            } catch (const std::exception &erro) {
                qWarning() << "The table" << tabela << "could not be copied:" << erro.what();
                resultado.falhadas.push_back({tabela, Linguagens2::CausaTraduzida(erro)});
            }
        }
        if (ligada)
            alvo.detach(copiaAlias);
        fonte.close();
    }
    alvo.close();
    return resultado;
}

MensagensUtilizador::Mensagem Relatorio(const Resultado &resultado)
{
    QString texto = Linguagens2::Traduz(kCopiaContagens)
                        .arg(resultado.copiadas.size())
                        .arg(resultado.ignoradas.size())
                        .arg(qsizetype(resultado.falhadas.size()));
    if (!resultado.ausentes.isEmpty())
        texto += QStringLiteral("\n\n") + Linguagens2::Traduz(kCopiaFicheirosAusentes).arg(resultado.ausentes.join(QStringLiteral(", ")));
    if (!resultado.falhadas.empty())
        texto += QLatin1Char('\n');
    for (const Falha &f : resultado.falhadas)
        texto += QLatin1Char('\n') + f.tabela + QStringLiteral(": ") + f.causa;
    return {texto, resultado.falhadas.empty() ? MensagensUtilizador::Informacao : MensagensUtilizador::Aviso};
}

} // namespace CopiaTabelas
