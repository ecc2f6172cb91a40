--
-- PostgreSQL database dump
--

\restrict blSnzLFIMPz23lStUceL3JSJKl7S4YAp4xzCVytsnyaYtEzVnSaQmUMD1JKxMoZ

-- Dumped from database version 15.18 (Debian 15.18-0+deb12u1)
-- Dumped by pg_dump version 15.18 (Debian 15.18-0+deb12u1)

SET statement_timeout = 0;
SET lock_timeout = 0;
SET idle_in_transaction_session_timeout = 0;
SET client_encoding = 'UTF8';
SET standard_conforming_strings = on;
SELECT pg_catalog.set_config('search_path', '', false);
SET check_function_bodies = false;
SET xmloption = content;
SET client_min_messages = warning;
SET row_security = off;

--
-- Name: registra(); Type: FUNCTION; Schema: public; Owner: -
--

CREATE FUNCTION public.registra() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
  -- um ";" dentro da rotina; e um texto com ponto e vírgula
  INSERT INTO log_cliente (cliente, nota) VALUES (NEW.id, 'novo; ' || NEW.nome);
  RETURN NEW;
END;
$$;


SET default_tablespace = '';

SET default_table_access_method = heap;

--
-- Name: Clientes Ação; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public."Clientes Ação" (
    id integer NOT NULL,
    nome text NOT NULL,
    obs text,
    valor numeric(20,8),
    nascimento date,
    foto bytea
);


--
-- Name: log_cliente; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.log_cliente (
    id integer NOT NULL,
    cliente integer,
    nota text
);


--
-- Name: log_cliente_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

CREATE SEQUENCE public.log_cliente_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: log_cliente_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: -
--

ALTER SEQUENCE public.log_cliente_id_seq OWNED BY public.log_cliente.id;


--
-- Name: select; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public."select" (
    "from" integer,
    "Order" character varying(30)
);


--
-- Name: v_clientes; Type: VIEW; Schema: public; Owner: -
--

CREATE VIEW public.v_clientes AS
 SELECT "Clientes Ação".id,
    "Clientes Ação".nome
   FROM public."Clientes Ação"
  WHERE ("Clientes Ação".nome <> ';'::text);


--
-- Name: log_cliente id; Type: DEFAULT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.log_cliente ALTER COLUMN id SET DEFAULT nextval('public.log_cliente_id_seq'::regclass);


--
-- Data for Name: Clientes Ação; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public."Clientes Ação" VALUES (1, 'O''Brien', 'caminho C:\dados\ e barra \', 12345678901.12345678, '1899-12-31', '\x00ff5c27');
INSERT INTO public."Clientes Ação" VALUES (2, 'ponto; e vírgula', 'linha 1
linha 2
linha 3	tab', -0.00000001, '2018-11-04', NULL);
INSERT INTO public."Clientes Ação" VALUES (3, 'José "Zé" Müller', '\.', NULL, NULL, '\x');
INSERT INTO public."Clientes Ação" VALUES (4, '$$dolar$$', '-- não é comentário; /* nem isto */', 0.00000000, '1500-02-28', '\x3b');


--
-- Data for Name: log_cliente; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.log_cliente VALUES (1, 99, 'anterior');


--
-- Data for Name: select; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public."select" VALUES (1, 'a;b');
INSERT INTO public."select" VALUES (NULL, NULL);


--
-- Name: log_cliente_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.log_cliente_id_seq', 1, true);


--
-- Name: Clientes Ação Clientes Ação_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public."Clientes Ação"
    ADD CONSTRAINT "Clientes Ação_pkey" PRIMARY KEY (id);


--
-- Name: log_cliente log_cliente_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.log_cliente
    ADD CONSTRAINT log_cliente_pkey PRIMARY KEY (id);


--
-- Name: select r_select; Type: RULE; Schema: public; Owner: -
--

CREATE RULE r_select AS
    ON INSERT TO public."select" DO ( INSERT INTO public.log_cliente (cliente, nota)
  VALUES (new."from", 'regra 1'::text);
 INSERT INTO public.log_cliente (cliente, nota)
  VALUES (new."from", 'regra 2'::text);
);


--
-- Name: Clientes Ação tr_cliente; Type: TRIGGER; Schema: public; Owner: -
--

CREATE TRIGGER tr_cliente AFTER INSERT ON public."Clientes Ação" FOR EACH ROW EXECUTE FUNCTION public.registra();


--
-- PostgreSQL database dump complete
--

\unrestrict blSnzLFIMPz23lStUceL3JSJKl7S4YAp4xzCVytsnyaYtEzVnSaQmUMD1JKxMoZ

