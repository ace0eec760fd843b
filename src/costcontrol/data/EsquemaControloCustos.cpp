#include "costcontrol/data/EsquemaControloCustos.h"

#include "common/Globais.h"
#include "common/RegraCodigoObra.h"
#include "firm/BaseConfiguracao.h"
#include "firm/BasesFirma.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"

#include <QDate>

namespace EsquemaControloCustos {

namespace {

using db::FieldDef;
using db::FieldType;
using db::IndexDef;

// A text with no width of its own takes the engine's default. Texts the windows write empty take
// "" (vazio); the upkeep's own tables and fields refuse it unless their definition says otherwise,
// and their writers put a blank for nothing.
FieldDef esquemaTexto(const char *nome, bool vazio, int tamanho = 255)
{
    return FieldDef::text(QString::fromUtf8(nome), tamanho, vazio);
}

FieldDef esquemaTexto(const QByteArray &nome, bool vazio)
{
    return esquemaTexto(nome.constData(), vazio);
}

FieldDef esquemaMemo(const char *nome, bool vazio)
{
    FieldDef f = FieldDef::memo(QString::fromUtf8(nome));
    f.allowZeroLength = vazio;
    return f;
}

FieldDef esquemaCampo(const char *nome, FieldType tipo)
{
    return FieldDef::make(QString::fromUtf8(nome), tipo);
}

FieldDef esquemaLong(const char *nome) { return esquemaCampo(nome, FieldType::Long); }
FieldDef esquemaLong(const QByteArray &nome) { return esquemaLong(nome.constData()); }
FieldDef esquemaDouble(const char *nome) { return esquemaCampo(nome, FieldType::Double); }
FieldDef esquemaLogico(const char *nome) { return esquemaCampo(nome, FieldType::Boolean); }
FieldDef esquemaData(const char *nome) { return esquemaCampo(nome, FieldType::Date); }
FieldDef esquemaContador() { return FieldDef::counter(QStringLiteral("ID")); }

IndexDef esquemaChave()
{
    return {QStringLiteral("ID"), {QStringLiteral("ID")}, true, true};
}

IndexDef esquemaIndice(const QByteArray &nome, const QByteArray &campo, bool unico = false)
{
    return {QString::fromUtf8(nome), {QString::fromUtf8(campo)}, false, unico};
}

// The fields of a table another area copies from the outside program, after its counter. Every
// field takes "", as the copy writes what the outside program holds.
std::vector<FieldDef> esquemaDeclarados(std::vector<FieldDef> campos)
{
    for (FieldDef &f : campos)
        f.allowZeroLength = true;
    campos.insert(campos.begin(), esquemaContador());
    return campos;
}

Linha esquemaTabela(Conjunto conjunto, const char *nome, Dono dono, std::vector<FieldDef> campos,
                    std::vector<IndexDef> indices, const QString &mensagem = {}, int passo = 0)
{
    Linha l;
    l.tipo = Tipo::Tabela;
    l.conjunto = conjunto;
    l.tabela = QString::fromUtf8(nome);
    l.campos = std::move(campos);
    l.indices = std::move(indices);
    l.dono = dono;
    l.mensagem = mensagem;
    l.passo = passo;
    return l;
}

// A table of the upkeep: its counter and key first, its texts refusing "".
Linha esquemaTabelaPropria(Conjunto conjunto, const char *nome, std::vector<FieldDef> campos, const QString &mensagem,
                           int passo = 0)
{
    campos.insert(campos.begin(), esquemaContador());
    return esquemaTabela(conjunto, nome, Dono::Propria, std::move(campos), {esquemaChave()}, mensagem, passo);
}

Linha esquemaCampos(Conjunto conjunto, Base base, const char *tabela, std::vector<FieldDef> campos,
                    const QString &mensagem, int passo = 0)
{
    Linha l;
    l.tipo = Tipo::Campos;
    l.base = base;
    l.conjunto = conjunto;
    l.tabela = QString::fromUtf8(tabela);
    l.campos = std::move(campos);
    l.mensagem = mensagem;
    l.passo = passo;
    return l;
}

Linha esquemaIndiceUpkeep(const char *tabela, const char *nome, QStringList campos, int passo)
{
    Linha l;
    l.tipo = Tipo::Indice;
    l.tabela = QString::fromUtf8(tabela);
    l.indices = {{QString::fromUtf8(nome), std::move(campos), false, false}};
    l.mensagem = QStringLiteral("Foram criados indices em BREVANTIX.CCUSTOS");
    l.passo = passo;
    return l;
}

// An index another window keeps, with the message it always gave.
Linha esquemaIndiceDe(Conjunto conjunto, Base base, const char *tabela, const char *nome, const char *campo,
                      const QString &mensagem)
{
    Linha l;
    l.tipo = Tipo::Indice;
    l.base = base;
    l.conjunto = conjunto;
    l.tabela = QString::fromUtf8(tabela);
    l.indices = {esquemaIndice(nome, campo)};
    l.mensagem = mensagem;
    return l;
}

// Order notes got their date field long after their date text: the date typed on each note
// becomes its date. A note whose text is empty or no date keeps none, rather than the day of
// the upkeep, which nobody typed.
void esquemaPreencheDataEncomendas(db::Database &base)
{
    const QString tabela = QStringLiteral("Encomendas");
    if (!base.hasField(tabela, QStringLiteral("ne8")))
        return;
    const QString sqlTabela = base.quotedTable(tabela);
    const QString sqlData = base.quotedField(tabela, QStringLiteral("data"));
    const QString sqlId = base.quotedField(tabela, QStringLiteral("ID"));
    db::Recordset notas = base.openRecordset(QStringLiteral("SELECT %1, %2 FROM %3")
                                                 .arg(sqlId, base.quotedField(tabela, QStringLiteral("ne8")), sqlTabela));
    const QString actualiza = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(sqlTabela, sqlData, sqlId);
    for (; !notas.eof(); notas.moveNext()) {
        const QString texto = notas.value(1).toText().trimmed();
        QDate dia = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!dia.isValid())
            dia = QDate::fromString(texto, QStringLiteral("d/M/yyyy"));
        if (dia.isValid())
            base.execute(db::Replacement::schemaUpgrade("order notes take the date typed on them"), actualiza, {db::Value(dia), notas.value(0)});
    }
}

std::vector<Linha> esquemaLinhas()
{
    using C = Conjunto;
    const C registo = C::RegistoObras;
    std::vector<Linha> l;

    // The firm's core tables. Their windows write "" for an empty text.
    l.push_back(esquemaTabela(
        registo, "Obras", Dono::Nucleo,
        {esquemaContador(), esquemaTexto("obra", true), esquemaTexto("NomeObra", true), esquemaLogico("Estado"),
         esquemaTexto("donoobra", true), esquemaData("datainicio"), esquemaLong("prazo"), esquemaLong("prazoprorrogacao"),
         esquemaDouble("valoradjudicacao"), esquemaDouble("valortrabalhosamais"), esquemaLong("ref"), esquemaLong("nobra")},
        {esquemaChave()}));
    l.push_back(esquemaTabela(
        registo, "ObrasMensal", Dono::Nucleo,
        {esquemaContador(), esquemaTexto("obra", true), esquemaData("data"), esquemaDouble("valorauto"),
         esquemaDouble("valorautotm"), esquemaDouble("ppagamentosinicial"), esquemaDouble("ppagamentosatual"),
         esquemaDouble("trabalhoprevisto"), esquemaDouble("trabalhoexecutado"), esquemaTexto("comprasatrasadas", true),
         esquemaTexto("naoconfseguranca", true), esquemaDouble("classseguranca"), esquemaDouble("classambiente")},
        {esquemaChave()}));
    l.push_back(esquemaTabela(
        registo, "Fornecimentos", Dono::Nucleo,
        {esquemaContador(), esquemaTexto("obra", true), esquemaLong("Fornecedor"), esquemaLong("NEncomenda"),
         esquemaTexto("FORNECIMENTO", true), esquemaDouble("valororcamento"), esquemaDouble("valoradjudicacao"),
         esquemaTexto("dataadj", true), esquemaLong("adiar"), esquemaLogico("EFornecedor"), esquemaLogico("consultas"),
         esquemaLogico("emailenviado"), esquemaCampo("qualidade", FieldType::Integer),
         esquemaCampo("seguranca", FieldType::Integer), esquemaLogico("terminado"), esquemaTexto("autorizacaonome", true),
         esquemaTexto("autorizacaodata", true), esquemaTexto("Observacoes", true)},
        {esquemaChave()}));
    {
        std::vector<FieldDef> campos = {esquemaContador(), esquemaTexto("obra", true), esquemaLong("Fornecedor"),
                                        esquemaLong("NEncomenda")};
        // The clauses of an order run past any text field's length: they are memos.
        for (int n = 1; n <= 12; ++n) {
            FieldDef f = FieldDef::memo(QStringLiteral("ne%1").arg(n));
            f.allowZeroLength = true;
            campos.push_back(f);
        }
        l.push_back(esquemaTabela(registo, "Encomendas", Dono::Nucleo, std::move(campos), {esquemaChave()}));
    }
    {
        // The firm's clause templates of the site orders: made with their default texts by their
        // editor, the first time it opens; nothing else makes the table.
        std::vector<FieldDef> campos;
        for (const char *campo : {"text1_1", "text5_1", "text6_1", "text7_1", "text1_2", "text5_2", "text6_2", "text7_2"}) {
            FieldDef f = FieldDef::memo(QString::fromLatin1(campo));
            f.allowZeroLength = true;
            campos.push_back(f);
        }
        campos.insert(campos.begin(), esquemaContador());
        l.push_back(esquemaTabela(C::ModelosEncomenda, "Layout", Dono::Declarada, std::move(campos), {esquemaChave()}));
    }
    l.push_back(esquemaTabela(registo, "Responsaveis", Dono::Nucleo,
                              {esquemaContador(), esquemaTexto("nome", true), esquemaTexto("computador", true),
                               esquemaTexto("email", true), esquemaCampo("corR", FieldType::Byte),
                               esquemaCampo("corG", FieldType::Byte), esquemaCampo("corB", FieldType::Byte)},
                              {esquemaChave()}));
    // Its key is the outside program's movement identifier; the counter first numbers its rows, as
    // a file numbers them, where no row number exists (a server). Older files' tables lack it and
    // keep their row numbers (ConferenciaFaturas::ChaveConferencias).
    l.push_back(esquemaTabela(registo, "Conferencias", Dono::Nucleo,
                              {db::FieldDef::counter(QStringLiteral("Linha")), esquemaTexto("ID", true, 20), esquemaTexto("tipodoc", true, 2), esquemaLong("nrmov"),
                               esquemaTexto("conferencia", true, 15), esquemaTexto("observacoes", true, 250),
                               esquemaTexto("utilizador", true)},
                              {esquemaChave()}));

    // The tables of the works register's upkeep. The Data of the weekly plans and of the delay
    // records is a text.
    {
        std::vector<FieldDef> b = {esquemaTexto("Obra", false), esquemaTexto("Data", false), esquemaLong("Ordem"),
                                   esquemaTexto("Descricao", false), esquemaTexto("Local", false)};
        for (const char *a : {"a1", "a2", "a3", "a4", "a5"})
            b.push_back(esquemaLogico(a));
        b.push_back(esquemaTexto("Equipa", false));
        b.push_back(esquemaTexto("Observacoes", false));
        l.push_back(esquemaTabelaPropria(registo, "PlanoSemanaB", std::move(b), QStringLiteral("Foi criada a tabela Planos Semanais")));
        std::vector<FieldDef> a = {esquemaTexto("Obra", false), esquemaTexto("Data", false), esquemaLong("Ordem"),
                                   esquemaTexto("Descricao", false)};
        // Weeks 1 to 4: the later weeks came with the site weekly plan, whose rows add them.
        for (int semana = 1; semana <= 4; ++semana)
            for (int marca = 1; marca <= 3; ++marca)
                a.push_back(FieldDef::boolean(QStringLiteral("a%1%2").arg(semana).arg(marca)));
        a.push_back(esquemaTexto("Observacoes", false));
        l.push_back(esquemaTabelaPropria(registo, "PlanoSemanasA", std::move(a), QStringLiteral("Foi criada a tabela Planos Semanais")));
    }
    l.push_back(esquemaTabelaPropria(registo, "AcoesObras",
                                     {esquemaTexto("Obra", false), esquemaData("Data"), esquemaTexto("Descricao", false),
                                      esquemaData("Datalimite"), esquemaTexto("Responsavel", false), esquemaLogico("Concluido")},
                                     QStringLiteral("Foi criada a tabela Ações")));
    l.push_back(esquemaTabelaPropria(registo, "Objetivos",
                                     {esquemaTexto("Obra", false), esquemaData("Data"), esquemaTexto("Descricao", false),
                                      esquemaData("Datalimite"), esquemaTexto("Resultado", false), esquemaLogico("Concluido"),
                                      esquemaLong("Classificacao1"), esquemaLong("Classificacao2")},
                                     QStringLiteral("Foi criada a tabela Objetivos")));
    l.push_back(esquemaTabelaPropria(registo, "FaturacaoMensal", {esquemaData("Data"), esquemaDouble("FaturacaoMensal")},
                                     QStringLiteral("Foi criada a tabela FaturacaoMensal"), 20));
    l.push_back(esquemaTabelaPropria(registo, "Especialidades", {esquemaTexto("Grupo", true), esquemaTexto("Especialidade", true)},
                                     QStringLiteral("Foi criada a tabela Especialidades"), 22));
    l.push_back(esquemaTabelaPropria(registo, "registosatrasos",
                                     {esquemaTexto("Obra", false), esquemaTexto("Data", false), esquemaLong("Atraso")},
                                     QStringLiteral("Foi criada a tabela RegistosAtrasos")));
    l.push_back(esquemaTabelaPropria(registo, "okrmetas", {esquemaTexto("meta", false), esquemaDouble("valor")},
                                     QStringLiteral("Foi criada a tabela OKRmetas")));
    l.push_back(esquemaTabelaPropria(registo, "correcaoclientes",
                                     {esquemaTexto("cliente", false), esquemaTexto("obra", false),
                                      esquemaTexto("descricao", false), esquemaDouble("valor"), esquemaData("data")},
                                     QStringLiteral("Foi criada a tabela CorrecaoClientes"), 23));
    l.push_back(esquemaTabelaPropria(registo, "adiantamentos",
                                     {esquemaLong("fatura"), esquemaTexto("tipofatura", false), esquemaTexto("cliente", false),
                                      esquemaTexto("obra", false), esquemaLogico("adiantamento"), esquemaDouble("valor"),
                                      esquemaData("data")},
                                     QStringLiteral("Foi criada a tabela AD"), 4));

    // The fields the upkeep adds, in the order the register's operations list them. A set that
    // adds several fields is one row: the upkeep completes it whole.
    const Base controlo = Base::Controlo;
    l.push_back(esquemaCampos(registo, controlo, "adiantamentos", {esquemaLogico("anulada")},
                              QStringLiteral("Foi criado o campo anulada"), 5));
    l.push_back(esquemaCampos(registo, controlo, "FaturacaoMensal", {esquemaDouble("custosmensal")},
                              QStringLiteral("Foi criado o campo custosmensal"), 3));
    l.push_back(esquemaCampos(registo, controlo, "PlanoSemanaB", {esquemaTexto("PPC", false), esquemaTexto("PPCObs", false)},
                              QStringLiteral("Foram criados novos campos PPC e PPCObs")));
    l.push_back(esquemaCampos(registo, controlo, "registosatrasos", {esquemaLogico("atrasocompras")},
                              QStringLiteral("Foi criado novo campo atrasocompras")));
    l.push_back(esquemaCampos(registo, controlo, "registosatrasos", {esquemaLong("diasparaterminarprazo")},
                              QStringLiteral("Foram criados novos campos diasparaterminarprazo"), 15));
    l.push_back(esquemaCampos(registo, controlo, "registosatrasos", {esquemaMemo("nomedecomprasatrasadas", false)},
                              QStringLiteral("Foram criados novos campos nomedecomprasatrasadas"), 16));
    l.push_back(esquemaCampos(registo, controlo, "registosatrasos", {esquemaMemo("nomedepreparacoesatrasadas", false)},
                              QStringLiteral("Foram criados novos campos nomedepreparacoesatrasadas"), 17));
    l.push_back(esquemaCampos(registo, controlo, "registosatrasos", {esquemaData("datadeatualizacao")},
                              QStringLiteral("Foram criados novos campos datadeatualizacao"), 18));
    l.push_back(esquemaCampos(registo, controlo, "registosatrasos", {esquemaLong("totalpercentagem")},
                              QStringLiteral("Foram criados novos campos totalpercentagem"), 19));
    l.push_back(esquemaCampos(registo, controlo, "registosatrasos",
                              {esquemaDouble("DESVIOAOPLANOATUAL"), esquemaDouble("DESVIOMEDIODOPLANOBASEAOPLANOATUAL")},
                              QStringLiteral("Foram criados novos campor DESVIOAOPLANOATUAL e DESVIOMEDIODOPLANOBASEAOPLANOATUAL"), 12));
    // The weekly delay register writes the base-plan deviation and the count of late
    // consultations and purchases beside the current-plan deviation; its charts and the works'
    // status read them.
    l.push_back(esquemaCampos(registo, controlo, "registosatrasos",
                              {esquemaDouble("desvioaoplanobase"), esquemaLong("atrasoconsultascompras")},
                              QStringLiteral("Foram criados novos campos desvioaoplanobase e atrasoconsultascompras")));
    l.push_back(esquemaCampos(registo, controlo, "ObrasMensal", {esquemaDouble("custosmo"), esquemaDouble("CustosIndiretos")},
                              QStringLiteral("Foram criados novos campos custosmo e custosindiretos")));
    l.push_back(esquemaCampos(registo, controlo, "ObrasMensal", {esquemaDouble("custoseq")},
                              QStringLiteral("Foram criados novos campos custoseq")));
    l.push_back(esquemaCampos(registo, controlo, "ObrasMensal", {esquemaDouble("classqualidade")},
                              QStringLiteral("Foim criado novos campo ClassQualidade"), 13));
    l.push_back(esquemaCampos(registo, controlo, "Obras", {esquemaLogico("naoajudasdecusto")},
                              QStringLiteral("Foi crado novo campo naoajudasdecusto")));
    l.push_back(esquemaCampos(registo, controlo, "Obras", {esquemaTexto("localidade", false)},
                              QStringLiteral("Foi criado novo campo localidade")));
    // A flag like Estado, read and written as true and false.
    l.push_back(esquemaCampos(registo, controlo, "Obras", {esquemaLogico("controleplaneamento")},
                              QStringLiteral("Foi criado novo campo controleplaneamento")));
    l.push_back(esquemaCampos(registo, controlo, "Obras",
                              {esquemaTexto("rp1", false), esquemaTexto("rp2", false), esquemaTexto("rp3", false)},
                              QStringLiteral("Foram criados novos campos rp1, rp2, rp3"), 14));
    l.push_back(esquemaCampos(registo, controlo, "Fornecimentos", {esquemaLogico("fornecedordemo")},
                              QStringLiteral("Foi criado novo campo fornecedordeMO")));
    {
        Linha data = esquemaCampos(registo, controlo, "Encomendas", {esquemaData("data")},
                                   QStringLiteral("Foi criado novo campo data nas encomendas"));
        data.preenche = &esquemaPreencheDataEncomendas;
        data.mensagemPreenchimento = QStringLiteral("Foram copiadas as datas das encomendas");
        l.push_back(std::move(data));
    }
    l.push_back(esquemaCampos(registo, controlo, "Fornecedores", {esquemaTexto("especialidades", false)},
                              QStringLiteral("Foi criado o campo especialidades em fornecedores"), 21));
    // The configuration file's own description names the field; its upkeep says so itself.
    l.push_back(esquemaCampos(registo, Base::Configuracao, "configur",
                              {*BaseConfiguracao::TabelaConfigur().field(QStringLiteral("avisadadosdeobra"))},
                              QStringLiteral("Foi criado o campo avisadadosdeobra em configur"), 11));
    l.push_back(esquemaCampos(registo, Base::Avaliacao, "Avaliacao",
                              {esquemaLogico("atrasonacompra"), esquemaLogico("atrasonaexecucao")},
                              QStringLiteral("Foram criados novos campos atrasonacompra e atrasonaexecucao"), 24));

    // The indexes the register keeps, none unique.
    const QStringList nota = {QStringLiteral("obra"), QStringLiteral("fornecedor"), QStringLiteral("nencomenda")};
    const QStringList plano = {QStringLiteral("obra"), QStringLiteral("data"), QStringLiteral("ordem")};
    l.push_back(esquemaIndiceUpkeep("fornecimentos", "FornIndex", nota, 1));
    l.push_back(esquemaIndiceUpkeep("faturas", "FaturasIndex", {QStringLiteral("data")}, 2));
    l.push_back(esquemaIndiceUpkeep("encomendas", "EncomendasIndex", nota, 6));
    l.push_back(esquemaIndiceUpkeep("obrasmensal", "ObrasMensalIndex", {QStringLiteral("id"), QStringLiteral("obra")}, 7));
    l.push_back(esquemaIndiceUpkeep("conferencias", "ConferenciasIndex", {QStringLiteral("id")}, 8));
    l.push_back(esquemaIndiceUpkeep("planosemanasA", "planosemanasAIndice", plano, 9));
    l.push_back(esquemaIndiceUpkeep("planosemanaB", "planosemanaBIndex", plano, 10));
    {
        // The management indicators read each work's delay snapshots by work and date; added
        // without a word, as nothing the user sees changes.
        Linha atrasos = esquemaIndiceUpkeep("registosatrasos", "registosatrasosObraData",
                                            {QStringLiteral("obra"), QStringLiteral("data")}, 0);
        atrasos.mensagem.clear();
        l.push_back(std::move(atrasos));
    }

    // The second purchase plan's register of critical purchases, one row per work and purchase
    // name, read by the site tasks windows; its three later marks each told as added.
    l.push_back(esquemaTabelaPropria(C::ComprasCriticas, "Registocomprascriticas",
                                     {esquemaTexto("obra", true), esquemaTexto("compracritica", true),
                                      esquemaTexto("datacompracritica", true), esquemaTexto("obscompracritica", true),
                                      esquemaLogico("estadocritico")},
                                     QStringLiteral("Foi criada a tabela Registocomprascriticas")));
    {
        FieldDef conclusao = esquemaTexto("data_conclusao", true);
        l.push_back(esquemaCampos(C::ComprasCriticas, controlo, "Registocomprascriticas", {conclusao},
                                  QStringLiteral("Foi criado o novo campo data_conclusao")));
        l.push_back(esquemaCampos(C::ComprasCriticas, controlo, "Registocomprascriticas", {esquemaLogico("consultas")},
                                  QStringLiteral("Foi criado o novo campo consultas")));
        l.push_back(esquemaCampos(C::ComprasCriticas, controlo, "Registocomprascriticas", {esquemaLogico("processo")},
                                  QStringLiteral("Foi criado o novo campo processo")));
    }

    // The site weekly plan's own rows. Each look-ahead field is a set of its own, told nothing:
    // a file upgraded halfway by an older program gains exactly the fields it lacks.
    l.push_back(esquemaTabelaPropria(C::PlanoSemanal, "RegistoConsultas",
                                     {esquemaTexto("obra", true), esquemaLong("uniqueid"), esquemaTexto("especialidade", true),
                                      esquemaTexto("fornecedor", true), esquemaTexto("datapedido", true),
                                      esquemaTexto("datarecebido", true), esquemaTexto("observacoes", true),
                                      esquemaTexto("utilizador", true)},
                                     QStringLiteral("Foi criada a tabela RegistoConsultas")));
    {
        // The import mark is told as every window that adds it words it.
        l.push_back(esquemaCampos(C::PlanoSemanal, controlo, "PlanoSemanasA", {esquemaLogico("importado")},
                                  QStringLiteral("Foi criado o novo campo importado")));
        std::vector<FieldDef> campos;
        for (int semana = 5; semana <= 8; ++semana)
            for (int marca = 1; marca <= 3; ++marca)
                campos.push_back(FieldDef::boolean(QStringLiteral("a%1%2").arg(semana).arg(marca)));
        campos.push_back(esquemaLong("resultado"));
        for (FieldDef &f : campos)
            l.push_back(esquemaCampos(C::PlanoSemanal, controlo, "PlanoSemanasA", {std::move(f)}, QString()));
        // The flag of a site suspended for a week, on the week's first row of its own plan. The
        // week's results and reasons are the works register's own fields, and its index on site,
        // week and order serves every reading of one site's week.
        l.push_back(esquemaCampos(C::PlanoSemanal, controlo, "PlanoSemanaB", {esquemaLogico("suspenso")}, QString()));
    }

    // The all-sites review's marks: a colour code per day of the week's plan and per week of the
    // look-ahead (the status the site board colours), with a remark on each line. Each table's set
    // is added whole.
    {
        std::vector<FieldDef> b;
        for (int dia = 1; dia <= 5; ++dia)
            b.push_back(esquemaLong(QStringLiteral("a%1c").arg(dia).toLatin1().constData()));
        b.push_back(esquemaTexto("obsc", false));
        l.push_back(esquemaCampos(C::PlanosGlobais, controlo, "PlanoSemanaB", std::move(b),
                                  QStringLiteral("Foram criados novos campos de controle")));
        std::vector<FieldDef> a;
        for (int semana = 1; semana <= 8; ++semana)
            a.push_back(esquemaLong(QStringLiteral("a%1c").arg(semana).toLatin1().constData()));
        a.push_back(esquemaTexto("obsc", false));
        l.push_back(esquemaCampos(C::PlanosGlobais, controlo, "PlanoSemanasA", std::move(a),
                                  QStringLiteral("Foram criados novos campos de controle no plano de 8 semanas")));
    }

    // The monthly objectives of a site: the month's lines and one sheet per site and month, both
    // keyed by the month's first day written "dd-mm-yyyy". Texts take "" (an emptied cell stores it).
    // A file made here holds one sheet per month; an older one may hold more, the lowest ID then
    // being the sheet.
    l.push_back(esquemaTabela(C::ObjetivosObras, "ObjetivosObra", Dono::Propria,
                              {esquemaContador(), esquemaTexto("obra", true), esquemaTexto("data", true),
                               esquemaTexto("item", true), esquemaTexto("tarefa", true), esquemaTexto("resultado", true),
                               esquemaTexto("obs", true), esquemaLong("ordem")},
                              {esquemaChave()}, QStringLiteral("Foi criada a tabela ObjetivosObra")));
    l.push_back(esquemaTabela(C::ObjetivosObras, "ObjetivosObra2", Dono::Propria,
                              {esquemaContador(), esquemaTexto("obra", true), esquemaTexto("data", true),
                               esquemaTexto("resultado", true), esquemaTexto("compras1", true), esquemaTexto("compras2", true),
                               esquemaTexto("bam1", true), esquemaTexto("bam2", true), esquemaTexto("tm1", true),
                               esquemaTexto("tm2", true), esquemaMemo("compras", true), esquemaMemo("bam", true),
                               esquemaMemo("tm", true), esquemaMemo("obs", true)},
                              {esquemaChave(), IndexDef{QStringLiteral("ObjetivosObra2Mes"), {QStringLiteral("obra"), QStringLiteral("data")},
                                                        false, true}},
                              QStringLiteral("Foi criada a tabela ObjetivosObra2")));

    // The site dashboard's purchase rows of each work, as its grid shows them; an older table
    // gains the award cell's colour.
    l.push_back(esquemaTabelaPropria(C::ControleCompras, "registoscompras",
                                     {esquemaTexto("obra", true), esquemaTexto("compra", true), esquemaData("dataconsulta"),
                                      esquemaData("dataadjudicacao"), esquemaData("DATAINICIO"), esquemaLong("prazoconsulta"),
                                      esquemaLong("prazoadjudicao"), esquemaLong("cor"), esquemaLong("cor2")},
                                     QStringLiteral("Foi criada a tabela registoscompras")));
    l.push_back(esquemaCampos(C::ControleCompras, controlo, "registoscompras", {esquemaLong("cor2")},
                              QStringLiteral("Foim criado novos campo cor2")));

    // The site task windows' fields of AcoesObras: the first window tells it added them, the
    // second (the requirement of each task) adds its own without a word.
    l.push_back(esquemaCampos(C::TarefasObras, controlo, "AcoesObras",
                              {esquemaLong("conclusao_tipo"), esquemaData("conclusao_data"), esquemaTexto("observacoes", true),
                               esquemaTexto("area", true), esquemaLong("ordem")},
                              QStringLiteral("Foi criados novos campos na tabela acoesobras")));
    l.push_back(esquemaCampos(C::TarefasRequisitos, controlo, "AcoesObras",
                              {esquemaTexto("requisitos", true), esquemaData("dataconclusao"), esquemaTexto("observacoes", true)},
                              QString()));

    // The site record editor's fields of Obras.
    l.push_back(esquemaCampos(C::FichaObra, controlo, "Obras", {esquemaTexto("linkproject", false), esquemaLogico("mostracompras")},
                              QStringLiteral("Foram criados novos campos linkproject e mostracompras")));
    l.push_back(esquemaCampos(C::FichaObra, controlo, "Obras", {esquemaTexto("CustosIndiretos", false)},
                              QStringLiteral("Foi criado o novo campo custosindiretos")));
    l.push_back(esquemaCampos(C::FichaObra, controlo, "Obras", {esquemaTexto("LIMITECUSTOSMO", false)},
                              QStringLiteral("Foi criado o novo campo limitecustosmo")));

    // The guarantees and the guarantee state of each work.
    l.push_back(esquemaTabela(C::Garantias, "garantiasentidades", Dono::Propria,
                              {esquemaContador(), esquemaTexto("entidade", true), esquemaTexto("obs", true)}, {esquemaChave()},
                              QStringLiteral("Foi criada a tabela garantiaentidades")));
    l.push_back(esquemaTabela(C::Garantias, "garantiasanos", Dono::Propria,
                              {esquemaContador(), esquemaLong("ano"), esquemaLong("garantiaID"), esquemaDouble("valormais"),
                               esquemaDouble("valormenos")},
                              // One row per guarantee and year: the editor finds it before adding one.
                              {esquemaChave(), IndexDef{QStringLiteral("garantiasanosAno"), {QStringLiteral("ano"), QStringLiteral("garantiaID")},
                                                        false, true}},
                              QStringLiteral("Foi criada a tabela garantiasanos")));
    l.push_back(esquemaTabela(C::Garantias, "garantias", Dono::Propria,
                              {esquemaContador(), esquemaTexto("numero", true), esquemaTexto("entidade", false),
                               esquemaData("data"), esquemaDouble("valorinicial"), esquemaDouble("valoratual"),
                               esquemaTexto("obra", true), esquemaLogico("ativa")},
                              {esquemaChave()}, QStringLiteral("Foi criada a tabela garantias")));
    l.push_back(esquemaCampos(C::Garantias, controlo, "Obras",
                              {esquemaLogico("naotemgarantiaativa"), esquemaLogico("aguardavistoria"),
                               esquemaLogico("aguardareducao"), esquemaData("rececaoprovisoria"),
                               esquemaLogico("obracriadamanualmente"), esquemaTexto("garantiasOBS", true)},
                              QStringLiteral("Foram criados novos campos de garantia")));
    l.push_back(esquemaCampos(C::Garantias, controlo, "Obras", {esquemaDouble("retencaoobraemcurso")},
                              QStringLiteral("Foram criados novos campos de garantia")));

    // The labour costs of a month.
    l.push_back(esquemaCampos(C::CustosMaoObra, controlo, "ObrasMensal",
                              {esquemaDouble("custosMOHoras"), esquemaDouble("custosMOPUnitario"), esquemaDouble("custosDESLN"),
                               esquemaDouble("custosDESLPUnitario"), esquemaDouble("custosALOJN"),
                               esquemaDouble("custosALOJPUnitario")},
                              QStringLiteral("Foi criado novos campos custos de mão de obra")));
    // The weekly register of labour and equipment in the personnel file: per worker and week, the
    // hours and the site of each day from Monday. Its texts take the engine's default size.
    {
        std::vector<FieldDef> campos = {esquemaContador(), esquemaLong("reffuncionario"), esquemaData("data2")};
        for (const char *dia : {"2", "3", "4", "5", "6", "sab", "dom"}) {
            campos.push_back(esquemaLong(QByteArray("horas") + dia));
            campos.push_back(esquemaTexto(QByteArray(QByteArray("obra") + dia).constData(), false, 50));
        }
        Linha t = esquemaTabela(C::RegistoMOEQ, "RegistosMOEQ", Dono::Propria, std::move(campos), {esquemaChave()},
                                QStringLiteral("Foi criada a tabela RegistosMOEQ"));
        t.base = Base::Pessoal;
        l.push_back(std::move(t));
    }

    // Tables copied once from the outside program by the areas that own them. Client and
    // supplier documents are twins: the same header and lines, each keyed by its party.
    const auto documentos = [&](C conjunto, const char *nome, const char *parte, const QString &mensagem) {
        const QByteArray p(parte);
        l.push_back(esquemaTabela(
            conjunto, nome, Dono::Declarada,
            esquemaDeclarados({esquemaTexto("tipo", true), esquemaLong("nfatura"), esquemaTexto("ref" + p, true),
                               esquemaLong(p), esquemaTexto("nome" + p, true), esquemaData("data"), esquemaDouble("valorsemiva"),
                               esquemaDouble("iva"), esquemaDouble("valortotal"), esquemaData("datapagamento"),
                               esquemaTexto("conferida", true), esquemaTexto("responsavel", true), esquemaLogico("anulada"),
                               esquemaLogico("pago"), esquemaTexto("observacoes", true)}),
            {esquemaChave(), esquemaIndice(p, p)}, mensagem));
    };
    const auto linhas = [&](C conjunto, const char *nome, const char *parte, const QString &mensagem) {
        l.push_back(esquemaTabela(conjunto, nome, Dono::Declarada,
                                  esquemaDeclarados({esquemaLong("nfornecimento"), esquemaData("data"), esquemaLong(parte),
                                                     esquemaTexto("descricao", true), esquemaTexto("obra", true),
                                                     esquemaTexto("tipodocumento", true), esquemaDouble("valorsemiva"),
                                                     esquemaDouble("valoriva"), esquemaDouble("valortotal")}),
                                  {esquemaChave(), esquemaIndice(parte, parte), esquemaIndice("nfornecimento", "nfornecimento"),
                                   esquemaIndice("obra", "obra")},
                                  mensagem));
    };
    linhas(C::DocumentosClientes, "ListaFornecimentosClientes", "cliente",
           QStringLiteral("Foi criada a tabela Lista de FornecimentosClientes"));
    documentos(C::DocumentosClientes, "FaturasClientes", "cliente", QStringLiteral("Foi criada a tabela FaturasClientes"));
    // A line finds its document by client, type and number: without this index every line of a
    // work's list reads every client document of the firm.
    {
        Linha documento;
        documento.tipo = Tipo::Indice;
        documento.conjunto = C::DocumentosClientes;
        documento.tabela = QStringLiteral("FaturasClientes");
        documento.indices = {{QStringLiteral("FaturasClientesDocumento"),
                              {QStringLiteral("cliente"), QStringLiteral("tipo"), QStringLiteral("nfatura")}, false, false}};
        l.push_back(std::move(documento));
    }
    l.push_back(esquemaTabela(C::Fornecedores, "Fornecedores", Dono::Declarada,
                              esquemaDeclarados({esquemaLong("fornecedor"), esquemaTexto("nomefornecedor", true),
                                                 esquemaTexto("morada1", true), esquemaTexto("morada2", true),
                                                 esquemaTexto("morada3", true), esquemaTexto("codigopostal", true),
                                                 esquemaTexto("nib", true), esquemaLogico("ativo"),
                                                 esquemaTexto("contribuinte", true), esquemaTexto("condicoespagamento", true),
                                                 esquemaTexto("email", true), esquemaTexto("telefone", true),
                                                 esquemaTexto("telemovel", true), esquemaTexto("fax", true)}),
                              {esquemaChave(), esquemaIndice("fornecedor", "fornecedor", true)},
                              QStringLiteral("Foi criada a tabela Fornecedores")));
    documentos(C::FaturasFornecedores, "Faturas", "fornecedor", QStringLiteral("Foi criada a tabela Faturas"));
    linhas(C::LinhasFornecedores, "ListaFornecimentos", "fornecedor", QStringLiteral("Foi criada a tabela Lista de Fornecimentos"));

    // The commercial ledger: the payments copied once from the outside program, the documents
    // each payment settles, the VAT rates and the clients, all made by the commercial windows; and
    // the record of each one-time fill, so that a table the user emptied is never filled again.
    {
        const C comercial = C::Comercial;
        l.push_back(esquemaTabela(comercial, "ImportacoesIniciais", Dono::Declarada,
                                  esquemaDeclarados({esquemaTexto("tabela", true), esquemaData("data"),
                                                     esquemaTexto("utilizador", true), esquemaLong("linhas")}),
                                  {esquemaChave()}));
        l.push_back(esquemaTabela(comercial, "Pagamentos", Dono::Declarada,
                                  esquemaDeclarados({esquemaLong("npagamento"), esquemaLong("fornecedor"),
                                                     esquemaTexto("nomefornecedor", true), esquemaData("datapagamento"),
                                                     esquemaDouble("valorpagamento"), esquemaLogico("anulada")}),
                                  {esquemaChave(), esquemaIndice("fornecedor", "fornecedor")},
                                  QStringLiteral("Foi criada a tabela Pagamentos")));
        l.push_back(esquemaTabela(comercial, "ListaPagamentos", Dono::Declarada,
                                  esquemaDeclarados({esquemaLong("npagamento"), esquemaData("data"), esquemaLong("fornecedor"),
                                                     esquemaTexto("descricao", true), esquemaTexto("tipodocumento", true),
                                                     esquemaLong("ndocumento"), esquemaData("datadocumento"),
                                                     esquemaDouble("valordocumento"), esquemaDouble("valorliquidado"),
                                                     esquemaDouble("valorpagamento")}),
                                  {esquemaChave(), esquemaIndice("npagamento", "npagamento")},
                                  QStringLiteral("Foi criada a tabela Lista de Pagamentos")));
        l.push_back(esquemaTabela(comercial, "TaxasIVA", Dono::Declarada,
                                  esquemaDeclarados({esquemaDouble("taxa"), esquemaTexto("descricao", true)}), {esquemaChave()},
                                  QStringLiteral("Foi criada a tabela TaxasIVA")));
        std::vector<FieldDef> clientes = {esquemaLong("cliente")};
        for (const char *t : {"nomecliente", "morada1", "morada2", "morada3", "codigopostal", "nib"})
            clientes.push_back(esquemaTexto(t, true));
        clientes.push_back(esquemaLogico("ativo"));
        for (const char *t : {"contribuinte", "condicoespagamento", "email", "telefone", "telemovel", "fax"})
            clientes.push_back(esquemaTexto(t, true));
        l.push_back(esquemaTabela(comercial, "Clientes", Dono::Declarada, esquemaDeclarados(std::move(clientes)),
                                  {esquemaChave(), esquemaIndice("cliente", "cliente")},
                                  QStringLiteral("Foi criada a tabela Clientes")));
        // The firm's own letterhead items, in the order the payment note prints them.
        l.push_back(esquemaTabela(comercial, "DadosEmpresa", Dono::Declarada,
                                  esquemaDeclarados({esquemaTexto("nomedodado", true), esquemaTexto("valor", true)}),
                                  {esquemaChave()}, QStringLiteral("Foi criada a tabela DadosEmpresa")));

        const C campos = C::ComercialCampos;
        l.push_back(esquemaCampos(campos, controlo, "Fornecedores", {esquemaTexto("alvara", true), esquemaTexto("alvara_tipo", true)},
                                  QStringLiteral("Foi criado novo campo alvará")));
        // A document is found by its supplier, type and number; a settlement by the document it settles.
        Linha documento;
        documento.tipo = Tipo::Indice;
        documento.conjunto = campos;
        documento.tabela = QStringLiteral("Faturas");
        documento.indices = {{QStringLiteral("FaturasDocumento"),
                              {QStringLiteral("fornecedor"), QStringLiteral("tipo"), QStringLiteral("nfatura")}, false, false}};
        l.push_back(documento);
        Linha liquidado = documento;
        liquidado.tabela = QStringLiteral("ListaPagamentos");
        liquidado.indices = {{QStringLiteral("ListaPagamentosDocumento"),
                              {QStringLiteral("fornecedor"), QStringLiteral("ndocumento"), QStringLiteral("tipodocumento")},
                              false, false}};
        l.push_back(liquidado);
    }

    // The supplier register keeps its own rows, checked in this order each time it opens. Every
    // text takes "" and the engine's default width; the register's texts stand for the program's
    // own messages, never translated.
    {
        const C fornecedores = C::RegistoFornecedores;
        l.push_back(esquemaIndiceDe(fornecedores, Base::Controlo, "fornecedores", "nomefornecedoresIDX", "nomefornecedor",
                                    QStringLiteral("Foi Criado o indice nomefornecedor")));
        l.push_back(esquemaIndiceDe(fornecedores, Base::Avaliacao, "avaliacao", "fornecedor", "fornecedor",
                                    QStringLiteral("Foi Criado o indice avaliacao-fornecedor")));
        std::vector<FieldDef> pot = {esquemaContador(), esquemaLong("fornecedor")};
        for (const char *t : {"nomefornecedor", "localidade", "email", "especialidades", "NIF", "Observacoes"})
            pot.push_back(esquemaTexto(t, true));
        l.push_back(esquemaTabela(fornecedores, "FornecedoresPot", Dono::Propria, std::move(pot), {esquemaChave()},
                                  QStringLiteral("Foi criada a tabela fornecedorespot")));
        l.push_back(esquemaCampos(fornecedores, controlo, "fornecedorespot", {esquemaTexto("telefone", true)},
                                  QStringLiteral("Foi criado novo campo telefone em fornecedorespot")));
        // The first address keeps its old field, email; the second to fourth come with their
        // contacts' names.
        std::vector<FieldDef> emails;
        for (const char *t : {"email_texto", "email2_texto", "email2", "email3_texto", "email3", "email4_texto", "email4"})
            emails.push_back(esquemaTexto(t, true));
        l.push_back(esquemaCampos(fornecedores, controlo, "fornecedores", emails,
                                  QStringLiteral("Foi criado novo campo emails1 em fornecedores")));
        l.push_back(esquemaCampos(fornecedores, controlo, "fornecedorespot", emails,
                                  QStringLiteral("Foi criado novo campo emails1 em fornecedorespot")));
        // The login is kept whole, never cut to the ten characters older files held.
        l.push_back(esquemaCampos(fornecedores, controlo, "fornecedorespot", {esquemaTexto("utilizador", true)},
                                  QStringLiteral("Foi criado novo campo utilizador em fornecedorespot")));
        l.push_back(esquemaCampos(fornecedores, controlo, "fornecedores", {esquemaLogico("excluida"), esquemaLogico("encerrada")},
                                  QStringLiteral("Foi criado novos campos excluida e encerrada em fornecedores")));
    }

    // The supplier selector marks the specialties labour suppliers offer and shows the notes of
    // registered suppliers; it adds both fields where they are missing.
    {
        const C selecao = C::SelecaoFornecedores;
        l.push_back(esquemaCampos(selecao, controlo, "Especialidades", {esquemaLogico("fornecedordemaodeobra")},
                                  QStringLiteral("Foi criado novo campo FornecedorDeMaoDeObra em especialidades")));
        l.push_back(esquemaCampos(selecao, controlo, "Fornecedores", {esquemaTexto("Observacoes", false)},
                                  QStringLiteral("Foi criado novo campo Observacoes em fornecedores")));
    }

    // The tender register's file: no part of the program makes the file or its table (a file
    // without them is not the firm's), the register adds what later versions use. Codes and
    // typed numbers are kept as texts, as users of older versions typed them; the field order up
    // to custoprocesso is the one older readers relied on.
    {
        const C orcamentos = C::RegistoOrcamentos;
        std::vector<FieldDef> orcam = {FieldDef::counter(QStringLiteral("id"))};
        const auto texto = [&orcam](const char *nome) { orcam.push_back(esquemaTexto(nome, true)); };
        const auto data = [&orcam](const char *nome) { orcam.push_back(esquemaData(nome)); };
        for (const char *t : {"ref", "obra", "donoobra", "tipoconcurso", "precobase"})
            texto(t);
        data("dataproposta");
        for (const char *t : {"propostaentregue", "valorproposta", "valorcusto", "resultado_nconcorrentes",
                              "resultado_classificacao", "resultado_propostamaisbaixa", "resultado_concorrentemaisbaixo",
                              "resultado_adjudicada", "resultado_dataadjudicacao", "resultado_excluida",
                              "resultado_motivoexclusao", "analise_valiatecnica", "analise_classificacaofinal",
                              "analise_adjudicatario"})
            texto(t);
        data("dataenviodr");
        texto("prazoentrega");
        data("dataesclarecimentos");
        data("dataerrosomissoes");
        data("dataentregainicial");
        for (const char *t : {"horaentrega", "Plataforma", "prazoexecucao", "criteriopreco", "criteriovt", "criterioprazo",
                              "custoprocesso", "respconsultas", "respmedicoes", "respproposta", "plataformalink"})
            texto(t);
        Linha tabela = esquemaTabela(orcamentos, "orcam", Dono::Nucleo, std::move(orcam),
                                     {{QStringLiteral("PrimaryKey"), {QStringLiteral("id")}, true, true}});
        tabela.base = Base::Orcamentos;
        l.push_back(std::move(tabela));
        l.push_back(esquemaCampos(orcamentos, Base::Orcamentos, "orcam", {esquemaData("analise_data")},
                                  QStringLiteral("Foi criado campo analise_data")));
        l.push_back(esquemaCampos(orcamentos, Base::Orcamentos, "orcam",
                                  {esquemaLong("analiseprevia"), FieldDef::text(QStringLiteral("analiseprevia_nome"), 255, true)},
                                  QStringLiteral("Foi criado campo analiseprevia")));
        l.push_back(esquemaIndiceDe(orcamentos, Base::Orcamentos, "orcam", "ref", "ref",
                                    QStringLiteral("Foi Criado o indice ref")));
        l.push_back(esquemaIndiceDe(orcamentos, Base::Orcamentos, "orcam", "resultado_adjudicada", "resultado_adjudicada",
                                    QStringLiteral("Foi Criado o indice resultado_adjudicada")));

        // The awarded-works backlog: one row per work per month, read by month.
        Linha obrasadj = esquemaTabela(orcamentos, "obrasadj", Dono::Nucleo,
                                       {FieldDef::counter(QStringLiteral("Id")), esquemaData("data"),
                                        esquemaTexto("obraadj", true), esquemaDouble("valoradj")},
                                       {{QStringLiteral("PrimaryKey"), {QStringLiteral("Id")}, true, true},
                                        esquemaIndice("data", "data")});
        obrasadj.base = Base::ObrasAdjudicadas;
        l.push_back(std::move(obrasadj));
    }
    return l;
}

bool esquemaMesmoNome(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

const std::vector<Linha> &Linhas()
{
    static const std::vector<Linha> linhas = esquemaLinhas();
    return linhas;
}

const Linha &LinhaTabela(const QString &tabela)
{
    for (const Linha &l : Linhas())
        if (l.tipo == Tipo::Tabela && l.base == Base::Controlo && esquemaMesmoNome(l.tabela, tabela))
            return l;
    throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\" in the description.").arg(tabela), tabela);
}

db::TableDef TabelaActual(const QString &tabela)
{
    return TabelaActual(Base::Controlo, tabela);
}

db::TableDef TabelaActual(Base base, const QString &tabela)
{
    const Linha *inicial = nullptr;
    for (const Linha &l : Linhas())
        if (l.tipo == Tipo::Tabela && l.base == base && esquemaMesmoNome(l.tabela, tabela)) {
            inicial = &l;
            break;
        }
    if (!inicial)
        throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\" in the description.").arg(tabela), tabela);
    const Linha &primeira = *inicial;
    db::TableDef def;
    def.name = primeira.tabela;
    def.fields = primeira.campos;
    def.indexes = primeira.indices;
    for (const Linha &l : Linhas()) {
        if (l.base != base || !esquemaMesmoNome(l.tabela, tabela))
            continue;
        if (l.tipo == Tipo::Campos) {
            // A table made in its latest form already holds the fields a later set adds to older ones.
            for (const db::FieldDef &f : l.campos)
                if (std::none_of(def.fields.begin(), def.fields.end(),
                                 [&](const db::FieldDef &g) { return esquemaMesmoNome(g.name, f.name); }))
                    def.fields.push_back(f);
        } else if (l.tipo == Tipo::Indice)
            def.indexes.insert(def.indexes.end(), l.indices.begin(), l.indices.end());
    }
    return def;
}

int UltimoPasso()
{
    int ultimo = 0;
    for (const Linha &l : Linhas())
        ultimo = std::max(ultimo, l.passo);
    return ultimo;
}

QString NomeFicheiro(Base base)
{
    switch (base) {
    case Base::Controlo: return NomeBaseControlo.isEmpty() ? QStringLiteral("BREVANTIX.CCUSTOS") : NomeBaseControlo;
    case Base::Configuracao: return BaseConfiguracao::NomeFicheiro;
    case Base::Avaliacao: return QStringLiteral("carvelo.aval");
    case Base::Orcamentos: return QStringLiteral("carvelo.orcam");
    case Base::ObrasAdjudicadas: return QStringLiteral("carvelo.obrasadj");
    case Base::Outros: return QStringLiteral("carvelo.outros");
    case Base::Metas: return QStringLiteral("carvelo.metas");
    case Base::ListaEq: return QStringLiteral("carvelo.listaeq");
    case Base::Pessoal: return QStringLiteral("carvelo.ajudascusto");
    case Base::Okr: return QStringLiteral("carvelo.okr");
    }
    return {};
}

namespace {

// The month's figures: texts the windows write empty; the counts and amounts may be Null.
db::TableDef esquemaOutros()
{
    std::vector<FieldDef> campos = {FieldDef::counter(QStringLiteral("Id")), esquemaData("data")};
    for (const char *t : {"obrasreclamacao", "reclamacoesabertas", "formacaoqualidade", "formacaoSEGURANCA",
                          "infraestruturas", "marketing"})
        campos.push_back(esquemaTexto(t, true));
    FieldDef trabalhadores = esquemaLong("ntrabalhadores");
    trabalhadores.defaultValue = db::Value(0);
    campos.push_back(trabalhadores);
    campos.push_back(esquemaDouble("CustosIndiretos"));
    campos.push_back(esquemaDouble("faturacaoanual"));
    return {QStringLiteral("outros"), campos, {{QStringLiteral("Id"), {QStringLiteral("Id")}, true, true}}};
}

db::TableDef esquemaMetas()
{
    return {QStringLiteral("metas"),
            {esquemaContador(), esquemaTexto("area", true), esquemaLong("coluna"), FieldDef::integer(QStringLiteral("ano")),
             esquemaDouble("meta"), esquemaDouble("Minimo"), FieldDef::byte(QStringLiteral("casasdecimais")),
             FieldDef::integer(QStringLiteral("ponderacao")), esquemaTexto("perspetivabsc", true),
             esquemaTexto("tipometa", true)},
            {esquemaChave()}};
}

// Made by the goals editor on a file that lacks it, in this order of fields.
db::TableDef esquemaTipoMetas()
{
    return {QStringLiteral("tipometas"),
            {esquemaContador(), esquemaTexto("area", true), esquemaLong("coluna"), esquemaTexto("tipometa", true)},
            {esquemaChave()}};
}

db::TableDef esquemaListaEq()
{
    std::vector<FieldDef> campos = {FieldDef::counter(QStringLiteral("Id"))};
    for (const char *t : {"data", "Tipo", "nome", "datafb", "Estado", "Obs"})
        campos.push_back(esquemaTexto(t, true));
    return {QStringLiteral("listaeq"), campos, {{QStringLiteral("Id"), {QStringLiteral("Id")}, true, true}}};
}

// The objectives rows of each quarter; the goals may be typed as text, so they are kept as text.
db::TableDef esquemaOkr()
{
    std::vector<FieldDef> campos = {esquemaContador()};
    for (const char *t : {"trimestre", "departamento", "okrindividual", "area", "objetivo", "processoSGQ", "colunaSGQ",
                          "responsavel", "meta0", "meta"})
        campos.push_back(esquemaTexto(t, true));
    campos.push_back(esquemaLogico("resultadodosgq"));
    campos.push_back(esquemaDouble("resultado"));
    campos.push_back(esquemaDouble("classificacao"));
    return {QStringLiteral("okr"), campos, {esquemaChave()}};
}

// The evaluations of each supplier on each work, as the supply's conclusion writes them and the
// supplier windows read them: five criteria codes, the date, the evaluator and the two delay marks
// the register's upkeep adds to older files.
db::TableDef esquemaAvaliacao()
{
    std::vector<FieldDef> campos = {FieldDef::counter(QStringLiteral("ID")), esquemaLong("fornecedor"), esquemaTexto("obra", true),
                                    esquemaData("data"), esquemaTexto("utilizador", true), esquemaTexto("Obs", true)};
    for (const char *c : {"criterio1", "criterio2", "criterio3", "criterio4", "criterio5"})
        campos.push_back(esquemaLong(c));
    campos.push_back(esquemaLogico("atrasonacompra"));
    campos.push_back(esquemaLogico("atrasonaexecucao"));
    return {QStringLiteral("Avaliacao"), campos, {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}};
}

} // namespace

const std::vector<db::TableDef> &TabelasFirma(Base base)
{
    static const std::vector<db::TableDef> avaliacao = {esquemaAvaliacao()};
    static const std::vector<db::TableDef> outros = {esquemaOutros()};
    static const std::vector<db::TableDef> metas = {esquemaMetas(), esquemaTipoMetas()};
    static const std::vector<db::TableDef> listaeq = {esquemaListaEq()};
    static const std::vector<db::TableDef> okr = {esquemaOkr()};
    static const std::vector<db::TableDef> nenhuma;
    switch (base) {
    case Base::Avaliacao: return avaliacao;
    case Base::Outros: return outros;
    case Base::Metas: return metas;
    case Base::ListaEq: return listaeq;
    case Base::Okr: return okr;
    default: return nenhuma;
    }
}

const db::TableDef &TabelaFirma(Base base, const QString &tabela)
{
    for (const db::TableDef &t : TabelasFirma(base))
        if (esquemaMesmoNome(t.name, tabela))
            return t;
    throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\" in the description.").arg(tabela), tabela);
}

void CriaFicheiroFirma(Base base, const QString &caminho)
{
    db::Database::createFile(caminho, [base](db::Database &ficheiro) {
        for (const db::TableDef &t : TabelasFirma(base))
            ficheiro.createTable(t);
        // The indexes the upkeep keeps on the file, so that a new file needs none of them added.
        for (const Linha &l : Linhas())
            if (l.tipo == Tipo::Indice && l.base == base && ficheiro.hasTable(l.tabela))
                ficheiro.createIndex(l.tabela, l.indices.front());
        RegraCodigoObra::IndexaServidor(ficheiro);
    });
}

QString CaminhoFicheiroFirma(Base base, const QString &pastaControlo)
{
    return BasesFirma::Base(pastaControlo, NomeFicheiro(base));
}

QStringList CaminhosFicheirosFirma(std::initializer_list<Base> bases, const QString &pastaControlo)
{
    QStringList caminhos;
    for (const Base base : bases)
        caminhos << CaminhoFicheiroFirma(base, pastaControlo);
    return caminhos;
}

db::Database AbreFicheiroFirma(Base base, const QString &pastaControlo)
{
    const QString caminho = CaminhoFicheiroFirma(base, pastaControlo);
    return db::Database::open(caminho, BasesFirma::ModoAbertura(caminho));
}

QString Nome(const Linha &linha)
{
    switch (linha.tipo) {
    case Tipo::Tabela: return linha.tabela;
    case Tipo::Indice: return linha.tabela + QLatin1Char('.') + linha.indices.front().name;
    case Tipo::Campos: {
        QStringList campos;
        for (const db::FieldDef &f : linha.campos)
            campos << f.name;
        return linha.tabela + QLatin1Char('.') + campos.join(QStringLiteral(", "));
    }
    }
    return linha.tabela;
}

QString LinhaNoAnoDoDocumento(const QString &l, const QString &f)
{
    return QStringLiteral("(%1.data IS NULL OR substr(CAST(%1.data AS TEXT), 1, 4) = substr(CAST(%2.data AS TEXT), 1, 4))")
        .arg(l, f);
}

} // namespace EsquemaControloCustos
