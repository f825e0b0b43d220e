#pragma once

#include <QStringList>

// The demo database pushed to the widths the database allows: the longest
// names, e-mails and addresses, long group names and abbreviations, a
// formulation of a long-named client that uses all 18 raw materials with
// every nutrient, a long observation with its own line breaks and costs in
// the millions; a second lot of the 18 raw materials (ids 101 to 118), all
// of the first supplier and also the first client's, so that their tables
// run over a page. Reports must read well on it, not only on the demo's
// short names.
inline const QStringList NomesLongos{
    "update Emp set Emp_Nome = 'Agronutri Consultoria Agronômica e Planejamento Nutricional' where Emp_Id = 1",
    // Literal names: a cut made by the database would count bytes, not letters.
    "update Prod set Prod_Nome = Prod_Id || ' ' || case when Prod_Id = 8 "
    "then 'Cloreto de Potássio Granulado Premium Extra Fino 60% K2O' "
    "else left(Prod_Nome, 20) || ' Granulado Premium Alta Solubilidade' end",
    "update GrpProd set GrpProd_Nome = GrpProd_Id || ' Fertilizantes e Corretivos'",
    "update GrpNutr set GrpNutr_Nome = case GrpNutr_Id when 1 then 'Macronutrientes Primários' "
    "when 2 then 'Macronutrientes Secundários' else 'Micronutrientes Catiônicos' end",
    "update Nutr set Nutr_Abrev = Nutr_Abrev || ' total sol.', Nutr_Nome = Nutr_Nome || ' Total Solúvel'",
    "update Forn set Forn_RS = Forn_Id || ' ' || left(Forn_RS, 20) "
    "|| ' Comércio, Importação e Exportação de Insumos Agrícolas', "
    "Forn_Email = 'departamento.comercial.vendas' || Forn_Id || '@fornecedores-agricolas.com.br', "
    "Forn_Url = 'https://www.fornecedor' || Forn_Id || '-insumos-agricolas.exemplo.com.br/', "
    "Forn_End = 'Rodovia Anhanguera, km 318, Distrito Industrial, Galpão 14B', "
    "Forn_Bairro = 'Jardim Industrial Sta. Cecília', Forn_Cidade = 'São José do Rio Preto da Serra Alta', "
    "Forn_Obs = 'Entrega em até 15 dias úteis após a confirmação do pedido, frete por conta do comprador para "
    "pedidos abaixo de 30 toneladas; análise de garantia disponível mediante solicitação ao laboratório.'",
    "update Cli set Cli_Nome = 'Fazenda Santa Rita do Sapucaí e Agropecuária Vale do Pardo', "
    "Cli_RS = 'Agropecuária Santa Rita do Sapucaí Indústria e Comércio de Fertilizantes Ltda.' where Cli_Id = 1",
    "update Form set Form_Nome = 'Formulação de Cobertura para Cana Soca 20-05-20 Zn', "
    "Form_OtimizStatus = 1, Form_Custo = 1234567.89, Form_CotDolar = 5.2, Form_Qt = 100, "
    "Form_Obs = 'Aplicar em cobertura entre 60 e 90 dias após o corte, com o solo úmido e sem previsão de chuva "
    "forte nas 48 horas seguintes. Evitar a mistura com calcário no mesmo tanque.' || ascii_char(10) || "
    "'Dose recomendada pelo laudo de análise de solo número 2024/118, talhões 3, 4 e 7 da fazenda; revisar a "
    "recomendação na safra seguinte conforme nova amostragem de solo e de folhas.' where Form_Id = 1",
    "insert into RelFormProd (Form_Id, Prod_Id, RelFormProd_Custo, RelFormProd_Moeda) "
    "select 1, P.Prod_Id, P.Prod_Custo, P.Prod_Moeda from Prod P where not exists "
    "(select 1 from RelFormProd R where R.Form_Id = 1 and R.Prod_Id = P.Prod_Id)",
    "update RelFormProd set RelFormProd_Qt = 1000.0 / 18, RelFormProd_Prop = 100.0 / 18, "
    "RelFormProd_Custo = 98765.43, RelFormProd_CustoTotal = 54321.09 where Form_Id = 1",
    "insert into RelFormProdNutr (Form_Id, Prod_Id, Nutr_Id, RelFormProdNutr_Qt) "
    "select 1, RPN.Prod_Id, RPN.Nutr_Id, RPN.RelProdNutr_Qt from RelProdNutr RPN where not exists "
    "(select 1 from RelFormProdNutr X where X.Form_Id = 1 and X.Prod_Id = RPN.Prod_Id and X.Nutr_Id = RPN.Nutr_Id)",
    "insert into RelFormNutr (Form_Id, Nutr_Id) select 1, N.Nutr_Id from Nutr N where not exists "
    "(select 1 from RelFormNutr R where R.Form_Id = 1 and R.Nutr_Id = N.Nutr_Id)",
    "update RelFormNutr set RelFormNutr_Qt = 12345.67 * Nutr_Id, RelFormNutr_Prop = 1.5 * Nutr_Id where Form_Id = 1",
    "insert into Prod (Prod_Id, Forn_Id, GrpProd_Id, Prod_Nome, Prod_Custo, Prod_Moeda) "
    "select Prod_Id + 100, 1, GrpProd_Id, 'B' || Prod_Nome, Prod_Custo, Prod_Moeda from Prod where Prod_Id <= 18",
    "insert into RelProdNutr (Prod_Id, Nutr_Id, RelProdNutr_Qt) "
    "select Prod_Id + 100, Nutr_Id, RelProdNutr_Qt from RelProdNutr where Prod_Id <= 18",
    "insert into RelCliProd (Cli_Id, Prod_Id, RelCliProd_Custo, RelCliProd_Moeda) "
    "select Cli_Id, Prod_Id + 100, RelCliProd_Custo, RelCliProd_Moeda from RelCliProd where Cli_Id = 1",
    "insert into RelCliProdNutr (Cli_Id, Prod_Id, Nutr_Id, RelCliProdNutr_Qt) "
    "select Cli_Id, Prod_Id + 100, Nutr_Id, RelCliProdNutr_Qt from RelCliProdNutr where Cli_Id = 1",
};
