#include "storage/ModelosEncomenda.h"

#include "platform/db/Recordset.h"
#include "storage/EsquemaFicheiros.h"

#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace ModelosEncomenda {

namespace {

QString modelosLinhas(std::initializer_list<const char *> linhas)
{
    QStringList texto;
    for (const char *l : linhas)
        texto << QString::fromUtf8(l);
    return texto.join(QStringLiteral("\r\n"));
}

Modelos modelosPorOmissao()
{
    Modelos m;
    m.text1_1 = QString::fromUtf8("XXXXX, com sede em YYYY, contribuinte nº NIFNIFNIF, titular do Alvará de Construção nº ZZZZ, "
                                  "com sede em ABCDEF, solicita o seguinte fornecimento:");
    m.text1_2 = QString::fromUtf8("XXXXX, com sede em YYYY, contribuinte nº NIFNIFNIF, titular do Alvará de Construção nº ZZZZ, "
                                  "com sede em ABCDEF, celebra o presente contrato de subempreitada, nos seguintes termos:");
    m.text3_1 = QString::fromUtf8("€€€€€, conforme lista de preços unitários apensa a esta Nota de Encomenda.");
    m.text3_2 = QString::fromUtf8("€€€€€, conforme lista de preços unitários apensa a esta Contrato, e que dela faz parte integrante.");
    m.text5_1 = QString::fromUtf8("O fornecimento deverá ser efetuado até dd/mmm/aaaa");
    m.text5_2 = modelosLinhas({"Os trabalhos deverão ser iniciados até dd/mmm/aaa",
                               "Todos os trabalhos deverão ficar concluídos até dd/mmm/aaaa",
                               "e executados conforme o planeamento definido no Plano de Trabalhos da empreitada."});
    m.text6_1 = QString::fromUtf8("Os pagamentos serão efetuados a 30 dias da data da fatura.");
    m.text6_2 = modelosLinhas({"Os trabalhos serão efetuados à medição. A faturação será efetuada por Autos Mensais aprovados pelo "
                               "Diretor de Obra, a elaborar entre o dia 25 e o dia 30 de cada mês.",
                               "A fatura deverá ser acompanhada pelo Auto de Medição aprovado.",
                               "Os pagamentos serão efetuados a 60 dias da data da fatura.",
                               "Não serão aceites trabalhos a mais que não sejam previamente confirmados por escrito pelo Diretor de "
                               "Obra."});
    m.text7_1 = modelosLinhas({"As condições referidas neste documento substituem a da V/ proposta no que for desconforme.",
                               "Deverão ser apresentados os seguintes documentos:",
                               "- Documentação e certificados referentes aos produtos a fornecer.",
                               "O incumprimento dos prazos de entrega em mas de 10 dias confere ao adjudicante o direito à rescisão "
                               "do contrato, sendo o fornecedor responsável pelos custos resultantes do incumprimento."});
    m.text7_2 = modelosLinhas(
        {"As condições referidas neste documento substituem as da V/ proposta no que for desconforme.",
         "O Subempreiteiro deverá apresentar os seguintes documentos:",
         "     - Alvará ou Título de Registo",
         "     - Comprovativo do Seguro de Acidentes de Trabalho (apólice, recibo)",
         "     - Folha de férias da Segurança Social",
         "     - Declaração da situação regularizada à Segurança Social e às Finanças",
         "     - Identificação dos trabahadores; Autorização de Residência, no caso de trabalhadores estrangeiros",
         "     - Fichas de Aptidão Médica; Registos de entrega de EPI",
         "- Documentação e certificados referentes aos produtos a fornecer.",
         "O subempreiteiro deverá cumprir as prescrições do Plano de Segurança e Saúde e do Plano de Gestão Ambiental, "
         "encontrando-se estes disponíveis em obra para consulta.",
         "O incumprimento das regras de segurança ou ambientais implica a imediata suspensão dos trabalhos.",
         "O incumprimento dos prazos de execução ou do planeamento por período superior a 10 dias confere ao adjudicatário o "
         "direito à rescisão do contrato, sendo o subempeiteiro responsável pelos custos resultantes do incumprimento.",
         "Em caso de incumprimento do prazo por motivos imputáveis ao subempreiteiro, o adjudicatário reserva-se do direito de "
         "aplicar uma penalização diária de até 0.8% do valor total dos trabalhos, até à sua conclusão."});
    return m;
}

// The fields in the table's order, each with its text.
std::array<std::pair<const char *, QString Modelos::*>, 10> modelosCampos()
{
    return {{{"text1_1", &Modelos::text1_1}, {"text3_1", &Modelos::text3_1}, {"text5_1", &Modelos::text5_1},
             {"text6_1", &Modelos::text6_1}, {"text7_1", &Modelos::text7_1}, {"text1_2", &Modelos::text1_2},
             {"text3_2", &Modelos::text3_2}, {"text5_2", &Modelos::text5_2}, {"text6_2", &Modelos::text6_2},
             {"text7_2", &Modelos::text7_2}}};
}

std::optional<qint64> modelosPrimeiraLinha(db::Database &b)
{
    const db::Value id = b.scalar(QStringLiteral("SELECT MIN(ID) FROM Layout"));
    if (id.isNull())
        return std::nullopt;
    return id.toLong();
}

void modelosInsere(db::Database &b, const db::TableDef &tabela, const Modelos &m)
{
    QStringList campos, marcas;
    db::Params valores;
    for (const auto &[campo, membro] : modelosCampos()) {
        if (!tabela.field(QString::fromLatin1(campo)))
            continue;
        campos << QString::fromLatin1(campo);
        marcas << QStringLiteral("?");
        valores.push_back(m.*membro);
    }
    b.execute(db::NewRecord{}, QStringLiteral("INSERT INTO Layout (%1) VALUES (%2)").arg(campos.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
              valores);
}

bool modelosTemTabela(db::Database &b)
{
    return !b.findTable(QStringLiteral("Layout")).isEmpty();
}

} // namespace

const Modelos &PorOmissao()
{
    static const Modelos m = modelosPorOmissao();
    return m;
}

Modelos PorOmissaoControlo(const QString &empresa)
{
    const Modelos &p = PorOmissao();
    Modelos m = p;
    m.text1_1.clear();
    m.text3_1.clear();
    m.text3_2.clear();
    m.text6_1 = QStringLiteral("Pagamentos a 60 dias da data da fatura.");
    QStringList fornecimento = p.text7_1.split(QStringLiteral("\r\n"));
    fornecimento[3] = QStringLiteral("O incumprimento dos prazos de entrega em mas de 10 dias confere à ") + empresa
                      + QString::fromUtf8(" o direito à rescisão do contrato, sendo o fornecedor responsável pelos custos "
                                          "resultantes do incumprimento.");
    m.text7_1 = fornecimento.join(QStringLiteral("\r\n"));
    QStringList subempreitada = p.text7_2.split(QStringLiteral("\r\n"));
    subempreitada[11] = QString::fromUtf8("O incumprimento dos prazos de execução ou do planeamento por período superior a 10 dias "
                                          "confere à ")
                        + empresa
                        + QString::fromUtf8(" o direito à rescisão do contrato, sendo o subempeiteiro responsável pelos custos "
                                            "resultantes do incumprimento.");
    subempreitada[12] = QString::fromUtf8("Em caso de incumprimento do prazo por motivos imputáveis ao subempreiteiro, a ") + empresa
                        + QString::fromUtf8(" reserva-se do direito de aplicar uma penalização diária de até 0.8% do valor total dos "
                                            "trabalhos, até à sua conclusão.");
    m.text7_2 = subempreitada.join(QStringLiteral("\r\n"));
    return m;
}

bool Completar(db::Database &baseDados)
{
    return Completar(baseDados, EsquemaFicheiros::TabelaLayout(), PorOmissao());
}

bool Completar(db::Database &base, const db::TableDef &tabela, const Modelos &omissao)
{
    if (!base.isOpen() || base.isReadOnly())
        return false;
    const bool temTabela = modelosTemTabela(base);
    if (temTabela && modelosPrimeiraLinha(base))
        return false;
    db::Transaction t(base);
    if (!temTabela)
        base.createTable(tabela);
    modelosInsere(base, tabela, omissao);
    t.commit();
    return true;
}

Modelos Ler(db::Database &baseDados)
{
    return Ler(baseDados, PorOmissao());
}

Modelos Ler(db::Database &base, const Modelos &omissao)
{
    if (!base.isOpen() || !modelosTemTabela(base))
        return omissao;
    const std::optional<qint64> id = modelosPrimeiraLinha(base);
    if (!id)
        return omissao;
    db::Recordset linha = base.openRecordset(QStringLiteral("SELECT * FROM Layout WHERE ID = ?"), {db::Value(*id)});
    Modelos m;
    for (const auto &[campo, membro] : modelosCampos()) {
        const QString nome = QString::fromLatin1(campo);
        m.*membro = linha.fieldIndex(nome) < 0 ? QString() : linha.value(nome).toText();
    }
    return m;
}

void Gravar(db::Database &baseDados, const Modelos &modelos)
{
    Gravar(baseDados, EsquemaFicheiros::TabelaLayout(), modelos);
}

void Gravar(db::Database &base, const db::TableDef &tabela, const Modelos &modelos)
{
    db::Transaction t(base);
    if (!modelosTemTabela(base))
        base.createTable(tabela);
    const std::optional<qint64> id = modelosPrimeiraLinha(base);
    if (!id) {
        modelosInsere(base, tabela, modelos);
    } else {
        QStringList atribuicoes;
        db::Params valores;
        for (const auto &[campo, membro] : modelosCampos()) {
            if (!tabela.field(QString::fromLatin1(campo)))
                continue;
            atribuicoes << QString::fromLatin1(campo) + QStringLiteral(" = ?");
            valores.push_back(modelos.*membro);
        }
        valores.push_back(db::Value(*id));
        base.execute(db::Replacement::batch("the order layouts as given"), QStringLiteral("UPDATE Layout SET %1 WHERE ID = ?").arg(atribuicoes.join(QStringLiteral(", "))), valores);
    }
    t.commit();
}

Lidos LerLidos(db::Database &base, const Modelos &omissao)
{
    if (!base.isOpen() || !modelosTemTabela(base))
        return {std::nullopt, omissao};
    db::ReadTransaction leitura(base);
    return {modelosPrimeiraLinha(base), Ler(base, omissao)};
}

db::SaveResult GravarLidos(db::Database &base, const db::TableDef &tabela, const Lidos &lidos, const Modelos &modelos)
{
    db::Transaction t(base);
    if (!modelosTemTabela(base))
        base.createTable(tabela);
    const std::optional<qint64> id = modelosPrimeiraLinha(base);
    db::SaveResult resultado;
    if (lidos.id && id != lidos.id) {
        // The row read is gone: never made again by a save of what was read from it.
        resultado.outcome = db::SaveResult::Outcome::Gone;
        return resultado;
    }
    if (!id) {
        modelosInsere(base, tabela, modelos);
        t.commit();
        return resultado;
    }
    std::vector<std::pair<QString, db::Value>> lidosCampos, novos;
    for (const auto &[campo, membro] : modelosCampos())
        if (tabela.field(QString::fromLatin1(campo))) {
            lidosCampos.emplace_back(QString::fromLatin1(campo), db::Value(lidos.modelos.*membro));
            novos.emplace_back(QString::fromLatin1(campo), db::Value(modelos.*membro));
        }
    db::LoadedRecord registo = db::LoadedRecord::fromRead(QStringLiteral("Layout"), QStringLiteral("ID"), db::Value(*id), lidosCampos);
    for (const auto &[campo, valor] : novos)
        registo.set(campo, valor);
    resultado = registo.save(base);
    if (resultado.saved())
        t.commit();
    return resultado;
}

} // namespace ModelosEncomenda
