/*
 * Holds a complete sample budget as one text constant, with no code of its own beyond the
 * definition. The records build on each other from top to bottom: groups, then resources, then
 * activities made of resources and earlier activities, then chapters whose articles use both.
 * Prices are written only on resources and on direct-price lines, and the cost of everything else
 * follows from quantities. A change to one resource price therefore runs through each activity and
 * article that reaches it.
 */
#include "budget/exemplo/CasaExemplo.h"

// The example budget: a detached two-storey house (three bedrooms, about 180 m2 of floor) on a
// plot with garden, priced at current Portuguese market prices in euros. The same groups,
// resources and activities make the test price database.
//
// One record per line, fields separated by "|", blanks around fields ignored, "#" starts a
// comment line; numbers with a decimal point; prices in euros (stored in escudos).
//   O | name of the works | its place | its owner
//   G | group
//   R | code | group | type (Mt, Mo, Tr, Sb, Eq) | unit | unit price | name
//   A | code | group | unit | name                       an activity, then its lines:
//     r | resource code | quantity                          a resource in it
//     a | activity code | quantity                          a sub-activity (defined above it)
//   P | direct-price category
//   C | code | description                                 a chapter heading; its level is the
//                                                         number of dots in its code
//   T | code | unit | quantity | margin | description     an article, one level below its chapter,
//                                                         then its lines:
//     d | direct price | category                          its direct price
//     r | resource code | quantity
//     a | activity code | quantity
// Texts stay in Portuguese in every language.

namespace Exemplo {

// A const at namespace scope has internal linkage unless an earlier declaration makes it extern,
// so the visibility of this constant to other files depends on the header included above. Both the
// pointer and the characters are const. The literal lives for the whole run of the program, and
// nobody has to free it.
const char *const CasaExemplo = R"casa(
# ---------------------------------------------------------------------------------------------
# Obra
O | Moradia unifamiliar de dois pisos (exemplo) | Rua das Oliveiras, Leiria | Maria e João Exemplo

# ---------------------------------------------------------------------------------------------
# Grupos de recursos e actividades
G | Betões e argamassas
G | Armaduras e cofragens
G | Movimento de terras
G | Alvenarias
G | Revestimentos e acabamentos
G | Coberturas e isolamentos
G | Carpintarias e serralharias
G | Águas e esgotos
G | Electricidade
G | Arranjos exteriores
G | Mão de obra
G | Estaleiro e equipamentos

# ---------------------------------------------------------------------------------------------
# Recursos: código | grupo | tipo | unidade | preço (€) | nome
# Materiais
R | M01 | Betões e argamassas          | Mt | t     | 138.00 | Cimento CEM II/B-L 32,5N
R | M02 | Betões e argamassas          | Mt | m3    |  24.00 | Areia lavada de rio
R | M03 | Betões e argamassas          | Mt | m3    |  26.00 | Brita n.º 1
R | M04 | Betões e argamassas          | Mt | m3    |  94.00 | Betão pronto C25/30 XC2 S3
R | M05 | Betões e argamassas          | Mt | m3    |  74.00 | Betão de limpeza C12/15
R | M06 | Armaduras e cofragens        | Mt | kg    |   0.98 | Aço A500 NR em varão
R | M07 | Armaduras e cofragens        | Mt | kg    |   2.20 | Arame recozido
R | M08 | Armaduras e cofragens        | Mt | m2    |   3.40 | Painel de cofragem (amortização)
R | M09 | Armaduras e cofragens        | Mt | m3    | 290.00 | Madeira de pinho para cofragem
R | M10 | Armaduras e cofragens        | Mt | un    |   1.30 | Escora metálica (amortização)
R | M11 | Armaduras e cofragens        | Mt | m2    |   3.60 | Malha electrossoldada AQ38
R | M12 | Alvenarias                   | Mt | un    |   0.34 | Tijolo cerâmico furado 30x20x11
R | M13 | Alvenarias                   | Mt | un    |   0.46 | Tijolo cerâmico furado 30x20x15
R | M14 | Alvenarias                   | Mt | un    |   0.98 | Bloco de betão 50x20x20
R | M15 | Coberturas e isolamentos     | Mt | m2    |   8.90 | Placa de XPS com 40 mm
R | M16 | Coberturas e isolamentos     | Mt | m2    |  12.40 | Placa de XPS com 60 mm
R | M17 | Coberturas e isolamentos     | Mt | m2    |   4.90 | Lã mineral com 40 mm
R | M18 | Coberturas e isolamentos     | Mt | un    |   0.64 | Telha cerâmica lusa
R | M19 | Coberturas e isolamentos     | Mt | ml    |   0.88 | Ripa e contra-ripa de pinho tratado
R | M20 | Coberturas e isolamentos     | Mt | m2    |   2.45 | Membrana de subtelha respirável
R | M21 | Revestimentos e acabamentos  | Mt | kg    |   0.29 | Gesso projectado
R | M22 | Revestimentos e acabamentos  | Mt | l     |   5.90 | Primário aquoso
R | M23 | Revestimentos e acabamentos  | Mt | l     |   6.80 | Tinta plástica aquosa
R | M24 | Revestimentos e acabamentos  | Mt | m2    |  17.50 | Mosaico cerâmico de pavimento
R | M25 | Revestimentos e acabamentos  | Mt | m2    |  15.20 | Azulejo cerâmico de parede
R | M26 | Revestimentos e acabamentos  | Mt | kg    |   0.44 | Cimento-cola C2TE
R | M27 | Revestimentos e acabamentos  | Mt | kg    |   1.35 | Betume de juntas
R | M28 | Revestimentos e acabamentos  | Mt | m2    |  18.90 | Soalho flutuante AC4 com 8 mm
R | M29 | Carpintarias e serralharias  | Mt | ml    |   3.90 | Rodapé em MDF lacado
R | M30 | Revestimentos e acabamentos  | Mt | m2    |   4.30 | Placa de gesso cartonado com 12,5 mm
R | M31 | Revestimentos e acabamentos  | Mt | ml    |   1.45 | Perfil de aço galvanizado
R | M32 | Águas e esgotos              | Mt | ml    |   2.35 | Tubo multicamada de 20 mm
R | M33 | Águas e esgotos              | Mt | ml    |   5.70 | Tubo de PVC de 110 mm
R | M34 | Águas e esgotos              | Mt | un    |  88.00 | Caixa de visita pré-fabricada 60x60
R | M35 | Electricidade                | Mt | ml    |   0.47 | Cabo H07V-U de 2,5 mm2
R | M36 | Electricidade                | Mt | ml    |   0.36 | Tubo VD de 20 mm
R | M37 | Electricidade                | Mt | un    |   6.90 | Aparelhagem eléctrica (interruptor ou tomada)
R | M38 | Electricidade                | Mt | un    | 420.00 | Quadro eléctrico de 36 módulos equipado
R | M39 | Águas e esgotos              | Mt | un    | 310.00 | Loiça sanitária suspensa com torneira
R | M40 | Águas e esgotos              | Mt | un    | 210.00 | Base de duche em resina
R | M41 | Arranjos exteriores          | Mt | m3    |  17.00 | Tout-venant
R | M42 | Arranjos exteriores          | Mt | m2    |  14.50 | Lajeta de betão 40x40
R | M43 | Arranjos exteriores          | Mt | ml    |   7.10 | Lancil de betão 100x25x12
R | M44 | Arranjos exteriores          | Mt | m3    |  19.00 | Terra vegetal
R | M45 | Arranjos exteriores          | Mt | kg    |   9.50 | Semente de relva
R | M46 | Arranjos exteriores          | Mt | m2    |   0.95 | Geotêxtil de 150 g/m2
R | M47 | Arranjos exteriores          | Mt | ml    |   3.20 | Tubo de drenagem corrugado de 110 mm
R | M48 | Arranjos exteriores          | Mt | m3    |  31.00 | Gravilha 15/25
R | M49 | Coberturas e isolamentos     | Mt | kg    |   2.70 | Emulsão betuminosa
# Mão de obra
R | O01 | Mão de obra                  | Mo | h     |  19.50 | Encarregado geral
R | O02 | Mão de obra                  | Mo | h     |  15.50 | Pedreiro de 1.ª
R | O03 | Mão de obra                  | Mo | h     |  12.00 | Servente
R | O04 | Mão de obra                  | Mo | h     |  16.00 | Carpinteiro de cofragens
R | O05 | Mão de obra                  | Mo | h     |  16.00 | Armador de ferro
R | O06 | Mão de obra                  | Mo | h     |  16.50 | Canalizador
R | O07 | Mão de obra                  | Mo | h     |  17.00 | Electricista
R | O08 | Mão de obra                  | Mo | h     |  15.50 | Estucador
R | O09 | Mão de obra                  | Mo | h     |  15.00 | Calceteiro
R | O10 | Mão de obra                  | Mo | h     |  17.50 | Manobrador de máquinas
R | O11 | Mão de obra                  | Mo | h     |  16.50 | Carpinteiro de limpos
# Tarefeiros
R | T01 | Alvenarias                   | Tr | m2    |   8.50 | Assentamento de alvenaria de tijolo (tarefa)
R | T02 | Revestimentos e acabamentos  | Tr | m2    |   7.80 | Reboco areado (tarefa)
R | T03 | Revestimentos e acabamentos  | Tr | m2    |  12.50 | Assentamento de cerâmico (tarefa)
R | T04 | Revestimentos e acabamentos  | Tr | m2    |   3.40 | Pintura a duas demãos (tarefa)
R | T05 | Coberturas e isolamentos     | Tr | m2    |   7.90 | Montagem de telha cerâmica (tarefa)
R | T06 | Revestimentos e acabamentos  | Tr | m2    |   6.50 | Assentamento de soalho flutuante (tarefa)
# Subempreitadas
R | S01 | Carpintarias e serralharias  | Sb | m2    | 295.00 | Caixilharia de alumínio com corte térmico e vidro duplo
R | S02 | Carpintarias e serralharias  | Sb | un    | 1380.00 | Porta de entrada de segurança
R | S03 | Carpintarias e serralharias  | Sb | un    | 395.00 | Porta interior lacada com aro e guarnições
R | S04 | Carpintarias e serralharias  | Sb | un    | 1690.00 | Portão seccionado de garagem motorizado
R | S05 | Carpintarias e serralharias  | Sb | ml    | 168.00 | Guarda de escada em aço inox
R | S06 | Carpintarias e serralharias  | Sb | vg    | 7400.00 | Mobiliário de cozinha com bancada
R | S07 | Coberturas e isolamentos     | Sb | m2    |  27.50 | Impermeabilização com membrana betuminosa
R | S08 | Coberturas e isolamentos     | Sb | ml    |  31.00 | Caleiras, rufos e tubos de queda em chapa lacada
R | S09 | Electricidade                | Sb | vg    | 1580.00 | Rede de telecomunicações ITED
R | S10 | Águas e esgotos              | Sb | un    | 2750.00 | Bomba de calor para AQS de 200 l
R | S11 | Electricidade                | Sb | vg    | 1750.00 | Pré-instalação de ar condicionado
R | S12 | Águas e esgotos              | Sb | vg    | 2300.00 | Ramais de ligação às redes públicas
# Equipamentos
R | E01 | Movimento de terras          | Eq | h     |  38.00 | Retroescavadora
R | E02 | Movimento de terras          | Eq | h     |  30.00 | Mini-escavadora
R | E03 | Movimento de terras          | Eq | h     |  45.00 | Camião basculante com motorista
R | E04 | Movimento de terras          | Eq | h     |  32.00 | Cilindro compactador
R | E05 | Movimento de terras          | Eq | h     |   6.00 | Placa vibratória
R | E06 | Estaleiro e equipamentos     | Eq | h     |   2.80 | Betoneira de 350 l
R | E07 | Estaleiro e equipamentos     | Eq | h     |   2.50 | Vibrador de agulha
R | E08 | Estaleiro e equipamentos     | Eq | m2mês |   2.90 | Andaime metálico de fachada (aluguer)
R | E09 | Estaleiro e equipamentos     | Eq | mês   | 165.00 | Contentor de estaleiro (aluguer)
R | E10 | Estaleiro e equipamentos     | Eq | mês   |  95.00 | Cabine sanitária (aluguer)
R | E11 | Estaleiro e equipamentos     | Eq | h     |  95.00 | Autobomba de betão

# ---------------------------------------------------------------------------------------------
# Actividades: código | grupo | unidade | nome
A | A01 | Betões e argamassas         | m3 | Argamassa de cimento e areia ao traço 1:4
  r | M01 | 0.35
  r | M02 | 1.1
  r | O03 | 3
  r | E06 | 1.5
A | A02 | Betões e argamassas         | m3 | Betão de limpeza C12/15 aplicado
  r | M05 | 1.05
  r | O02 | 0.4
  r | O03 | 1.2
A | A03 | Betões e argamassas         | m3 | Betonagem com betão C25/30 vibrado
  r | M04 | 1.05
  r | O02 | 0.5
  r | O03 | 1
  r | E07 | 0.4
A | A04 | Armaduras e cofragens       | kg | Armadura em aço A500 NR, cortada, dobrada e montada
  r | M06 | 1.08
  r | M07 | 0.008
  r | O05 | 0.016
  r | O03 | 0.006
A | A05 | Armaduras e cofragens       | m2 | Cofragem de fundações
  r | M08 | 1
  r | M09 | 0.004
  r | O04 | 0.55
  r | O03 | 0.3
A | A06 | Armaduras e cofragens       | m2 | Cofragem de pilares
  r | M08 | 1
  r | M09 | 0.006
  r | O04 | 0.75
  r | O03 | 0.35
A | A07 | Armaduras e cofragens       | m2 | Cofragem de vigas com escoramento
  r | M08 | 1
  r | M09 | 0.008
  r | M10 | 1.5
  r | O04 | 0.85
  r | O03 | 0.4
A | A08 | Armaduras e cofragens       | m2 | Cofragem de lajes com escoramento
  r | M08 | 1
  r | M09 | 0.005
  r | M10 | 2
  r | O04 | 0.6
  r | O03 | 0.35
A | A09 | Movimento de terras         | m3 | Escavação mecânica em terreno compacto
  r | E01 | 0.09
  r | O10 | 0.09
  r | O03 | 0.04
A | A10 | Movimento de terras         | m3 | Carga e transporte a vazadouro
  r | E03 | 0.1
A | A11 | Movimento de terras         | m3 | Aterro compactado em camadas
  r | E05 | 0.35
  r | O03 | 0.45
A | A12 | Betões e argamassas         | m3 | Sapata em betão armado
  a | A03 | 1
  a | A04 | 75
  a | A05 | 2.4
A | A13 | Betões e argamassas         | m3 | Viga de fundação em betão armado
  a | A03 | 1
  a | A04 | 110
  a | A05 | 6.5
A | A14 | Betões e argamassas         | m3 | Pilar em betão armado
  a | A03 | 1
  a | A04 | 160
  a | A06 | 10
A | A15 | Betões e argamassas         | m3 | Viga em betão armado
  a | A03 | 1
  a | A04 | 135
  a | A07 | 8.5
A | A16 | Betões e argamassas         | m3 | Laje maciça em betão armado
  a | A03 | 1
  a | A04 | 95
  a | A08 | 5.2
  r | E11 | 0.05
A | A17 | Alvenarias                  | m2 | Alvenaria de tijolo 30x20x11
  r | M12 | 16.7
  a | A01 | 0.02
  r | T01 | 1
  r | O03 | 0.15
A | A18 | Alvenarias                  | m2 | Alvenaria de tijolo 30x20x15
  r | M13 | 16.7
  a | A01 | 0.026
  r | T01 | 1.1
  r | O03 | 0.18
A | A19 | Alvenarias                  | m2 | Parede dupla de tijolo 15+11 com XPS de 40 mm
  a | A18 | 1
  a | A17 | 1
  r | M15 | 1.05
  r | O03 | 0.1
A | A20 | Revestimentos e acabamentos | m2 | Reboco areado em paredes
  a | A01 | 0.022
  r | T02 | 1
A | A21 | Revestimentos e acabamentos | m2 | Estuque projectado
  r | M21 | 9.5
  r | O08 | 0.22
  r | O03 | 0.08
A | A22 | Revestimentos e acabamentos | m2 | Pintura com tinta plástica
  r | M22 | 0.1
  r | M23 | 0.28
  r | T04 | 1
A | A23 | Alvenarias                  | m2 | Parede exterior dupla acabada (reboco, estuque e pintura)
  a | A19 | 1
  a | A20 | 1
  a | A21 | 1
  a | A22 | 2
A | A24 | Estaleiro e equipamentos    | m2 | Andaime de fachada montado e desmontado
  r | E08 | 2.5
  r | O03 | 0.12
A | A25 | Revestimentos e acabamentos | m2 | Betonilha de regularização com 5 cm
  a | A01 | 0.055
  r | O02 | 0.22
  r | O03 | 0.22
A | A26 | Revestimentos e acabamentos | m2 | Assentamento de cerâmico com cimento-cola
  r | M26 | 5
  r | M27 | 0.35
  r | T03 | 1
A | A27 | Coberturas e isolamentos    | m2 | Cobertura em telha lusa sobre ripado
  r | M18 | 14.5
  r | M19 | 3.2
  r | M20 | 1.1
  r | T05 | 1
  r | O03 | 0.1
A | A28 | Coberturas e isolamentos    | m2 | Isolamento térmico com XPS de 60 mm
  r | M16 | 1.05
  r | O02 | 0.08
  r | O03 | 0.08
A | A29 | Revestimentos e acabamentos | m2 | Tecto falso em gesso cartonado com isolamento
  r | M30 | 1.05
  r | M31 | 3.2
  r | M17 | 1
  r | O08 | 0.45
A | A30 | Revestimentos e acabamentos | m2 | Pavimento em soalho flutuante
  r | M28 | 1.07
  r | T06 | 1
A | A31 | Movimento de terras         | m3 | Abertura e tapamento de vala
  a | A09 | 1
  a | A11 | 0.7
A | A32 | Águas e esgotos             | ml | Rede de água em tubo multicamada de 20 mm
  r | M32 | 1.1
  r | O06 | 0.16
A | A33 | Águas e esgotos             | ml | Colector enterrado em PVC de 110 mm
  r | M33 | 1.05
  r | O06 | 0.22
  r | O03 | 0.22
  a | A31 | 0.35
A | A34 | Águas e esgotos             | un | Caixa de visita 60x60 assente
  r | M34 | 1
  a | A02 | 0.08
  a | A31 | 1.2
  r | O02 | 1.5
  r | O03 | 1.5
A | A35 | Electricidade               | un | Ponto de luz ou tomada
  r | M35 | 14
  r | M36 | 8
  r | M37 | 1
  r | O07 | 0.75
A | A36 | Arranjos exteriores         | m3 | Base de tout-venant compactado
  r | M41 | 1.25
  r | E04 | 0.05
  r | O03 | 0.3
A | A37 | Arranjos exteriores         | m2 | Passeio em lajeta de betão
  r | M42 | 1.03
  a | A01 | 0.03
  a | A36 | 0.15
  r | O09 | 0.45
  r | O03 | 0.25
A | A38 | Arranjos exteriores         | ml | Lancil de betão assente
  r | M43 | 1.02
  a | A01 | 0.012
  a | A02 | 0.03
  r | O09 | 0.22
  r | O03 | 0.18
A | A39 | Arranjos exteriores         | m2 | Relvado por sementeira
  r | M44 | 0.1
  r | M45 | 0.035
  r | O03 | 0.1
A | A40 | Arranjos exteriores         | ml | Dreno periférico com geotêxtil
  r | M47 | 1.05
  r | M46 | 2.2
  r | M48 | 0.16
  a | A31 | 0.45
  r | O03 | 0.25
A | A41 | Betões e argamassas         | m2 | Massame armado com 12 cm
  a | A03 | 0.12
  r | M11 | 1.1
  r | M48 | 0.15
  r | E05 | 0.05
  r | O03 | 0.1

# ---------------------------------------------------------------------------------------------
# Categorias de preços directos
P | Estaleiro
P | Serralharias

# ---------------------------------------------------------------------------------------------
# Capítulos e artigos: código | unidade | quantidade | margem | descrição
C | 1 | ESTALEIRO E TRABALHOS PREPARATÓRIOS
T | 1.1 | vg  | 1     | 1.20 | Montagem, manutenção e desmontagem do estaleiro, incluindo vedação, sinalização e ligações provisórias
  d | 3200 | Estaleiro
T | 1.2 | mês | 8     | 1.20 | Contentores de apoio e cabine sanitária
  r | E09 | 2
  r | E10 | 1
T | 1.3 | m2  | 320   | 1.20 | Andaimes de fachada, incluindo montagem, aluguer e desmontagem
  a | A24 | 1
T | 1.4 | vg  | 1     | 1.20 | Implantação topográfica da obra e piquetagem
  d | 680 | Estaleiro
T | 1.5 | mês | 8     | 1.20 | Encarregado geral em permanência na obra
  r | O01 | 168

C | 2 | MOVIMENTO DE TERRAS
T | 2.1 | m2  | 420   | 1.18 | Decapagem de terra vegetal com 20 cm de espessura, incluindo remoção
  r | E01 | 0.012
  r | O10 | 0.012
  a | A10 | 0.2
T | 2.2 | m3  | 95    | 1.18 | Escavação para fundações em terreno compacto
  a | A09 | 1
T | 2.3 | m3  | 38    | 1.18 | Abertura de valas para redes enterradas
  a | A09 | 1
  r | O03 | 0.2
T | 2.4 | m3  | 45    | 1.18 | Aterro compactado com produtos da escavação
  a | A11 | 1
T | 2.5 | m3  | 135   | 1.18 | Carga e transporte de terras sobrantes a vazadouro licenciado
  a | A10 | 1
T | 2.6 | m3  | 22    | 1.18 | Caixa de brita sob o pavimento térreo, compactada
  r | M48 | 1.2
  r | E05 | 0.25
  r | O03 | 0.5

C | 3 | ESTRUTURA DE BETÃO ARMADO
C | 3.1 | Fundações
T | 3.1.1 | m3  | 6     | 1.22 | Betão de limpeza C12/15 em fundações
  a | A02 | 1
T | 3.1.2 | m3  | 18.5  | 1.22 | Sapatas em betão armado C25/30 e aço A500 NR
  a | A12 | 1
T | 3.1.3 | m3  | 8.8   | 1.22 | Vigas de fundação em betão armado
  a | A13 | 1
C | 3.2 | Superstrutura
T | 3.2.1 | m3  | 7.6   | 1.22 | Pilares em betão armado
  a | A14 | 1
T | 3.2.2 | m3  | 11.2  | 1.22 | Vigas em betão armado
  a | A15 | 1
T | 3.2.3 | m3  | 19.4  | 1.22 | Laje maciça do piso 1 com 20 cm
  a | A16 | 1
T | 3.2.4 | m3  | 17.8  | 1.22 | Laje de cobertura com 18 cm
  a | A16 | 1
T | 3.2.5 | m3  | 2.3   | 1.22 | Escada em betão armado
  a | A16 | 1
  a | A08 | 6
T | 3.2.6 | m2  | 112   | 1.22 | Massame térreo armado com 12 cm sobre caixa de brita
  a | A41 | 1

C | 4 | ALVENARIAS
T | 4.1 | m2  | 262   | 1.22 | Parede dupla exterior em tijolo 15+11 com isolamento em XPS de 40 mm
  a | A19 | 1
T | 4.2 | m2  | 214   | 1.22 | Paredes interiores em tijolo 30x20x11
  a | A17 | 1
T | 4.3 | m2  | 58    | 1.22 | Paredes interiores em tijolo 30x20x15
  a | A18 | 1
T | 4.4 | m2  | 36    | 1.22 | Paredes exteriores do anexo, acabadas com reboco, estuque e pintura
  a | A23 | 1
T | 4.5 | m2  | 84    | 1.22 | Muro de vedação em bloco de betão 50x20x20
  r | M14 | 12.5
  a | A01 | 0.016
  r | O02 | 0.55
  r | O03 | 0.45
T | 4.6 | ml  | 48    | 1.22 | Vergas e padieiras em betão armado
  a | A03 | 0.025
  a | A04 | 2.2
  r | O02 | 0.3

C | 5 | COBERTURAS
T | 5.1 | m2  | 136   | 1.20 | Cobertura inclinada em telha cerâmica lusa
  a | A27 | 1
T | 5.2 | m2  | 136   | 1.20 | Isolamento térmico da cobertura com XPS de 60 mm
  a | A28 | 1
T | 5.3 | m2  | 28    | 1.20 | Impermeabilização do terraço com membrana betuminosa sobre betonilha
  r | S07 | 1
  a | A25 | 1
  r | M49 | 0.3
T | 5.4 | ml  | 42    | 1.20 | Caleiras e tubos de queda em chapa lacada
  r | S08 | 1
T | 5.5 | ml  | 31    | 1.20 | Rufos e remates em chapa lacada
  r | S08 | 0.6
T | 5.6 | un  | 1     | 1.20 | Clarabóia fixa em policarbonato
  d | 860 | Serralharias

C | 6 | REVESTIMENTOS E ACABAMENTOS
C | 6.1 | Paredes e tectos
T | 6.1.1 | m2  | 298   | 1.25 | Reboco areado em paredes exteriores
  a | A20 | 1
T | 6.1.2 | m2  | 615   | 1.25 | Estuque projectado em paredes interiores
  a | A21 | 1
T | 6.1.3 | m2  | 112   | 1.25 | Estuque projectado em tectos
  a | A21 | 1.1
T | 6.1.4 | m2  | 68    | 1.25 | Tecto falso em gesso cartonado com isolamento acústico
  a | A29 | 1
T | 6.1.5 | m2  | 795   | 1.25 | Pintura de paredes e tectos interiores com tinta plástica
  a | A22 | 1
T | 6.1.6 | m2  | 298   | 1.25 | Pintura de paredes exteriores com tinta plástica
  a | A22 | 1
  r | M23 | 0.05
C | 6.2 | Pavimentos e revestimentos cerâmicos
T | 6.2.1 | m2  | 176   | 1.25 | Betonilha de regularização de pavimentos
  a | A25 | 1
T | 6.2.2 | m2  | 78    | 1.25 | Pavimento em mosaico cerâmico
  a | A26 | 1
  r | M24 | 1.05
T | 6.2.3 | m2  | 64    | 1.25 | Revestimento de paredes de cozinha e instalações sanitárias a azulejo
  a | A26 | 1
  r | M25 | 1.05
T | 6.2.4 | m2 | 72    | 1.25 | Pavimento em soalho flutuante nos quartos
  a | A30 | 1
T | 6.2.5 | ml | 146   | 1.25 | Rodapé em MDF lacado
  r | M29 | 1.05
  r | O11 | 0.06
C | 6.3 | Caixilharias e carpintarias
T | 6.3.1 | m2 | 41.5  | 1.15 | Caixilharia exterior em alumínio com corte térmico e vidro duplo
  r | S01 | 1
T | 6.3.2 | un | 1     | 1.15 | Porta de entrada de segurança
  r | S02 | 1
T | 6.3.3 | un | 11    | 1.15 | Portas interiores lacadas
  r | S03 | 1
T | 6.3.4 | un | 1     | 1.15 | Portão seccionado de garagem motorizado
  r | S04 | 1
T | 6.3.5 | ml | 9.5   | 1.15 | Guarda de escada em aço inox
  r | S05 | 1
T | 6.3.6 | vg | 1     | 1.15 | Mobiliário de cozinha com bancada
  r | S06 | 1

C | 7 | INSTALAÇÕES
C | 7.1 | Águas e esgotos
T | 7.1.1 | ml  | 118   | 1.20 | Rede de abastecimento de água fria e quente
  a | A32 | 1
T | 7.1.2 | ml  | 64    | 1.20 | Rede de drenagem de águas residuais em PVC de 110 mm
  a | A33 | 1
T | 7.1.3 | un  | 6     | 1.20 | Caixas de visita 60x60
  a | A34 | 1
T | 7.1.4 | ml  | 42    | 1.20 | Rede de águas pluviais enterrada
  a | A33 | 1
T | 7.1.5 | un  | 9     | 1.20 | Loiças sanitárias suspensas com torneiras
  r | M39 | 1
  r | O06 | 2.5
T | 7.1.6 | un  | 2     | 1.20 | Bases de duche em resina
  r | M40 | 1
  r | O06 | 2
  a | A01 | 0.02
C | 7.2 | Electricidade e telecomunicações
T | 7.2.1 | un  | 96    | 1.20 | Pontos de luz e tomadas
  a | A35 | 1
T | 7.2.2 | un  | 1     | 1.20 | Quadro eléctrico geral
  r | M38 | 1
  r | O07 | 6
T | 7.2.3 | vg  | 1     | 1.15 | Rede de telecomunicações ITED
  r | S09 | 1
C | 7.3 | Climatização e águas quentes
T | 7.3.1 | un | 1     | 1.15 | Bomba de calor para águas quentes sanitárias
  r | S10 | 1
T | 7.3.2 | vg | 1     | 1.15 | Pré-instalação de ar condicionado
  r | S11 | 1

C | 8 | ARRANJOS EXTERIORES
T | 8.1 | m2  | 62    | 1.20 | Passeio em lajeta de betão 40x40
  a | A37 | 1
T | 8.2 | ml  | 46    | 1.20 | Lancil de betão
  a | A38 | 1
T | 8.3 | m2  | 185   | 1.20 | Relvado por sementeira
  a | A39 | 1
T | 8.4 | ml  | 56    | 1.20 | Dreno periférico com geotêxtil e gravilha
  a | A40 | 1
T | 8.5 | vg  | 1     | 1.20 | Portão pedonal e portão de viatura em ferro
  d | 2950 | Serralharias
T | 8.6 | vg  | 1     | 1.15 | Ramais de ligação às redes públicas
  r | S12 | 1
T | 8.7 | vg  | 1     | 1.20 | Limpeza final da obra
  r | O03 | 56
  r | E03 | 3
)casa";

} // namespace Exemplo
