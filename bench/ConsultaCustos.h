#pragma once

// Every article's cost in one standard SQL query, the benchmarks' yardstick for the pricing
// engine and the read the list's floor program makes: every activity's cost through all its
// paths, then every article's. A query is kCustosArtigos, a SELECT naming kCustoArtigo beside the
// article's fields (alias a), then kArtigosComCusto.
namespace ConsultaCustos {

inline constexpr const char *kCustosArtigos = R"sql(
WITH RECURSIVE
 proprio(act, custo) AS (
   SELECT T.Actividade, SUM(T.QuantidadeRecurso * R.PrecoUnitario)
   FROM ActvRecursos T JOIN Recursos R ON R.ID = T.Recurso GROUP BY T.Actividade),
 caminho(raiz, act, factor, nivel) AS (
   SELECT ID, ID, 1.0, 0 FROM Actividades
   UNION ALL
   SELECT c.raiz, l.Actividade2, c.factor * l.QuantidadeActividade, c.nivel + 1
   FROM caminho c JOIN ActvActv l ON l.Actividade1 = c.act WHERE c.nivel < 16),
 custoActv(act, custo) AS (
   SELECT c.raiz, SUM(c.factor * COALESCE(p.custo, 0)) FROM caminho c LEFT JOIN proprio p ON p.act = c.act
   GROUP BY c.raiz),
 artAct(artigo, custo) AS (
   SELECT A.Artigo, SUM(A.QuantidadeActividade * ca.custo) FROM ArtgActividades A
   JOIN custoActv ca ON ca.act = A.Actividade GROUP BY A.Artigo),
 artRec(artigo, custo) AS (
   SELECT T.Artigo, SUM(T.QuantidadeRecurso * R.PrecoUnitario) FROM ArtgRecursos T
   JOIN Recursos R ON R.ID = T.Recurso GROUP BY T.Artigo)
)sql";

inline constexpr const char *kCustoArtigo = "COALESCE(a.PrecoDirecto, 0) + COALESCE(x.custo, 0) + COALESCE(y.custo, 0)";

inline constexpr const char *kArtigosComCusto =
    " FROM Artigos a LEFT JOIN artAct x ON x.artigo = a.ID LEFT JOIN artRec y ON y.artigo = a.ID ORDER BY a.Ordem, a.ID";

} // namespace ConsultaCustos
