/* Domains the statements of the program cast to, and the exceptions raised by
   the stored procedures. */

CREATE DOMAIN enum AS SMALLINT;
CREATE DOMAIN money AS NUMERIC(18,4);
CREATE DOMAIN qtComp AS NUMERIC(18,6);
CREATE DOMAIN boolnull AS CHAR(1);

CREATE EXCEPTION EX_REGISTRO_NAO_ENCONTRADO 'Registro não encontrado.';
CREATE EXCEPTION EX_VALOR_INVALIDO 'Valor inválido.';

COMMIT;
