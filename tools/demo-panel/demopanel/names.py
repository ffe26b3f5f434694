"""Word pools from which titles, channel names and guide texts are made.

Italian and English words, a few with accents so that the encodings of the
replies (and the fault that re-encodes them as Latin-1) carry non-ASCII text.
"""

# Feminine and masculine nouns, each with adjectives that agree with them.
IT_NOUNS_F = [
    "notte", "città", "estate", "strada", "luna", "stella", "guerra", "pace",
    "isola", "montagna", "famiglia", "verità", "libertà", "promessa", "ombra",
    "luce", "tempesta", "memoria", "scuola", "piazza", "finestra", "lettera",
    "collina", "foresta", "nebbia", "società", "felicità",
]
IT_NOUNS_M = [
    "mare", "amore", "segreto", "viaggio", "fiume", "vento", "ritorno",
    "destino", "giardino", "porto", "deserto", "orologio", "ponte", "castello",
    "sogno", "caffè", "silenzio", "inverno",
]
IT_ADJECTIVES = [
    ("perduta", "perduto"), ("segreta", "segreto"), ("ultima", "ultimo"),
    ("piccola", "piccolo"), ("lunga", "lungo"), ("rossa", "rosso"),
    ("nera", "nero"), ("bianca", "bianco"), ("dorata", "dorato"),
    ("silenziosa", "silenzioso"), ("lontana", "lontano"), ("nuova", "nuovo"),
    ("antica", "antico"), ("infinita", "infinito"), ("selvaggia", "selvaggio"),
    ("invisibile", "invisibile"), ("perfetta", "perfetto"), ("fragile", "fragile"),
]
IT_NOUNS = IT_NOUNS_F + IT_NOUNS_M
IT_PLACES = [
    "Roma", "Napoli", "Milano", "Venezia", "Palermo", "Torino", "Firenze",
    "Bologna", "Genova", "Bari", "Sorrento", "Capri", "Trieste", "Cagliari",
    "Matera", "Cefalù", "Portofino", "Taormina", "Lecce", "Verona",
]
EN_ADJECTIVES = [
    "Silent", "Last", "Dark", "Golden", "Broken", "Hidden", "Lost", "Wild",
    "Crimson", "Frozen", "Endless", "Secret", "Burning", "Quiet", "Savage",
    "Electric", "Midnight", "Northern", "Little", "Final", "Hollow", "Iron",
]
EN_NOUNS = [
    "River", "Kingdom", "Road", "Heart", "Storm", "Garden", "Empire", "Shadow",
    "Harbor", "Mountain", "Promise", "Signal", "Horizon", "Island", "Witness", "Carnival",
    "Winter", "Summer", "Ocean", "Forest", "Highway", "Letter", "Mirror",
    "Orchard", "Station", "Frontier", "Tower", "Valley", "Legacy",
]
EN_NAMES = [
    "Anna", "Marco", "Giulia", "Luca", "Sofia", "Matteo", "Clara", "Pietro",
    "Emma", "Jack", "Olivia", "Henry", "Grace", "Oscar", "Maya", "Leo",
]
GENRES = [
    "Drammatico", "Commedia", "Thriller", "Azione", "Fantascienza", "Horror",
    "Animazione", "Documentario", "Romantico", "Avventura", "Crime", "Fantasy",
]
SUFFIXES = ["", "", "", "", " (4K)", " [MULTI-SUB]", " HD", " - Director's Cut", " [ITA]"]

PROGRAMME_TITLES = {
    "news": ["Telegiornale", "Rassegna stampa", "Attualità in diretta",
             "Meteo", "Economia e società", "Il punto della sera", "World Report"],
    "sport": ["Serie A: Inter - Milan", "Sport Mania", "Tennis: Roland Garros",
              "Ciclismo: Giro d'Italia", "Calcio: Napoli - Roma", "Motori",
              "Formula 1: le prove", "Basket: Virtus - Olimpia"],
    "cinema": ["Prima visione", "Il grande cinema", "Notte horror",
               "Commedia all'italiana", "Western classico", "Cinema d'autore"],
    "kids": ["Cartoni del mattino", "Le avventure di Pimpa", "Peppa Pig",
             "I piccoli esploratori", "Favole della buonanotte", "Gormiti"],
    "general": ["Buongiorno Italia", "Quiz della sera", "Fiction: Il commissario",
                "Documentario: Città d'arte", "Talk show", "Varietà del sabato",
                "Reportage", "Cucina con gusto", "Soap: Vite intrecciate"],
}


def _italian_noun_phrase(rng):
    """A noun with its article and an agreeing adjective: "La notte perduta"."""
    if rng.chance(55):
        noun, (adjective, _) = rng.pick(IT_NOUNS_F), rng.pick(IT_ADJECTIVES)
        article = "L'" if noun[0] in "aeiou" else "La "
    else:
        noun, (_, adjective) = rng.pick(IT_NOUNS_M), rng.pick(IT_ADJECTIVES)
        article = "L'" if noun[0] in "aeiou" else ("Lo " if noun[0] == "s" and noun[1] not in "aeiou" else "Il ")
    return article, noun, adjective


def _noun_with_adjective(rng):
    article, noun, adjective = _italian_noun_phrase(rng)
    return f"{article}{noun} {adjective}"


def _noun_of_place(rng):
    article, noun, _ = _italian_noun_phrase(rng)
    return f"{article}{noun} di {rng.pick(IT_PLACES)}"


def _name_and_noun(rng):
    article, noun, _ = _italian_noun_phrase(rng)
    return f"{rng.pick(EN_NAMES)} e {article.lower()}{noun}"


_MOVIE_FORMS = [
    _noun_with_adjective,
    _noun_of_place,
    lambda rng: f"The {rng.pick(EN_ADJECTIVES)} {rng.pick(EN_NOUNS)}",
    lambda rng: f"{rng.pick(EN_NOUNS)} of {rng.pick(EN_NOUNS)}s",
    _name_and_noun,
    lambda rng: f"{rng.pick(IT_PLACES)} {rng.pick(EN_ADJECTIVES)}",
]
_SERIES_FORMS = [
    lambda rng: f"I segreti di {rng.pick(IT_PLACES)}",
    lambda rng: f"{rng.pick(EN_ADJECTIVES)} {rng.pick(EN_NOUNS)}",
    _noun_with_adjective,
    lambda rng: f"{rng.pick(EN_NOUNS)} {rng.pick(IT_PLACES)}",
]


def movie_title(rng):
    return rng.pick(_MOVIE_FORMS)(rng)


def series_title(rng):
    return rng.pick(_SERIES_FORMS)(rng)


def unique_titles(make, count, salt):
    """`count` distinct titles made one after the other (the small catalogue
    wants no two titles alike)."""
    from .rng import Rng
    rng = Rng("unique", salt)
    seen, titles = set(), []
    while len(titles) < count:
        title = make(rng)
        if title not in seen:
            seen.add(title)
            titles.append(title)
    return titles


def plot(rng, title):
    who = rng.pick(EN_NAMES)
    where = rng.pick(IT_PLACES)
    return (f"{who} torna a {where} dopo anni di assenza e scopre che "
            f"\"{title}\" nasconde una verità che cambierà tutto. "
            f"Un racconto di {rng.pick(IT_NOUNS)} e {rng.pick(IT_NOUNS)}.")
