/* The composition of a formulation raw material has no key of its own to follow
   (its foreign keys point at Form and Prod), so it leaves with the raw
   material: otherwise removing a raw material from a formulation and choosing
   it again would collide with the stale composition. */

SET TERM ^ ;

CREATE TRIGGER RELFORMPROD_AD FOR RelFormProd
ACTIVE AFTER DELETE POSITION 0
AS
BEGIN
  DELETE FROM RelFormProdNutr
   WHERE FORM_ID = OLD.FORM_ID
     AND PROD_ID = OLD.PROD_ID;
END^

SET TERM ; ^

COMMIT;
