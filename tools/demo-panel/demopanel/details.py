"""get_vod_info and get_series_info, in the several shapes panels use.

Movie shapes, by position in the catalogue (index % 4):
  0 - "info" with a Base64 "plot" and a genre text, plus "movie_data";
  1 - "info" with a plain "plot" and the genre as a list of texts;
  2 - no plot in "info"; "movie_data" carries a plain "description";
  3 - "info" is an empty list; "movie_data" carries a Base64 "plot" and "genre".
Series shapes (index % 4):
  0 - "episodes" maps "1", "2" ... to lists, ids as texts, Base64 plot;
  1 - "episodes" maps "Season 1" ... to objects of episodes, plain plot;
  2 - "episodes" is one flat list in shuffled order, each with "season"
      (or only info "season"), Base64 plot;
  3 - "episodes" maps "S01" ... to lists whose episodes use "stream_id" and
      "episode", plain plot.
"""

import base64

from . import names
from .catalogue import EPISODE_ID_BASE, MOVIE_ID_BASE, SERIES_ID_BASE, VOD_CATEGORIES
from .rng import Rng

_SECOND_GENRES = ["Avventura", "Mistero", "Storico", "Biografico", "Musicale"]
_EPISODE_TITLES = ["Il ritorno", "La scelta", "Verità nascoste", "Il patto",
                   "Fuori città", "Perché proprio ora", "L'ultima notte", "Sotto la pioggia",
                   "Il segreto di Anna", "Nuove regole", "Punto di non ritorno", "Il finale"]


def _b64(text):
    return base64.b64encode(text.encode("utf-8")).decode("ascii")


def episode_id(series_index, season, number):
    return EPISODE_ID_BASE + series_index * 100 + season * 20 + number


def season_count(series_index):
    return 1 + series_index % 3


def episode_count(series_index, season):
    return 6 + (series_index + season) % 7


def episode_container(series_index, number):
    return "mkv" if (series_index + number) % 3 == 0 else "mp4"


def episode_exists(catalogue, eid):
    """Whether `eid` is the id of an episode of a series in `catalogue`."""
    index, rest = divmod(eid - EPISODE_ID_BASE, 100)
    season, number = divmod(rest, 20)
    return (0 <= index < catalogue.series_count and 1 <= season <= season_count(index)
            and 1 <= number <= episode_count(index, season))


class Details:
    def __init__(self, catalogue):
        self.catalogue = catalogue

    def actions(self):
        return {"get_vod_info": self.vod_info, "get_series_info": self.series_info}

    @staticmethod
    def _id(query, key):
        text = query.get(key, "").strip()
        return int(text) if text.isdigit() else -1

    # ----- movies --------------------------------------------------------------

    def vod_info(self, query):
        movie_id = self._id(query, "vod_id")
        movie = self.catalogue.movie_by_id(movie_id)
        if movie is None:
            return {"info": [], "movie_data": []}
        index = movie_id - MOVIE_ID_BASE
        rng = Rng("vod-info", movie_id)
        category_names = dict(VOD_CATEGORIES)
        genre = category_names.get(str(movie["category_id"]), rng.pick(names.GENRES))
        second = rng.pick(_SECOND_GENRES)
        plot = names.plot(rng, movie["name"])
        minutes = rng.between(84, 155)
        info = {
            "movie_image": movie["stream_icon"], "tmdb_id": str(10000 + index),
            "name": movie["name"], "o_name": movie["name"],
            "releasedate": f"{movie['year']}-{rng.between(1, 12):02d}-{rng.between(1, 28):02d}",
            "youtube_trailer": "", "director": f"{rng.pick(names.EN_NAMES)} {rng.pick(names.IT_PLACES)}",
            "actors": ", ".join(rng.pick(names.EN_NAMES) for _ in range(3)),
            "country": rng.pick(["Italia", "USA", "Francia", "Regno Unito"]),
            "duration_secs": minutes * 60, "duration": f"{minutes // 60:02d}:{minutes % 60:02d}:00",
            "rating": movie["rating"], "backdrop_path": [movie["stream_icon"]],
            "video": {}, "audio": {}, "bitrate": 0,
        }
        movie_data = {
            "stream_id": movie_id, "name": movie["name"], "added": movie["added"],
            "category_id": movie["category_id"],
            "container_extension": movie["container_extension"],
            "custom_sid": "", "direct_source": "",
        }
        shape = index % 4
        if shape == 0:
            info.update(plot=_b64(plot), genre=f"{genre}, {second}")
        elif shape == 1:
            info.update(plot=plot, genre=[genre, second])
        elif shape == 2:
            info["genre"] = genre
            movie_data["description"] = plot
        else:
            movie_data.update(plot=_b64(plot), genre=genre)
            info = []
        return {"info": info, "movie_data": movie_data}

    # ----- series ----------------------------------------------------------------

    def series_info(self, query):
        series_id = self._id(query, "series_id")
        show = self.catalogue.series_by_id(series_id)
        if show is None:
            return {"seasons": [], "info": [], "episodes": []}
        index = series_id - SERIES_ID_BASE
        shape = index % 4
        rng = Rng("series-info", series_id)
        seasons, by_season = [], {}
        for season in range(1, season_count(index) + 1):
            count = episode_count(index, season)
            seasons.append({"season_number": season, "name": f"Stagione {season}",
                            "episode_count": count, "cover": show["cover"],
                            "air_date": show["releaseDate"]})
            by_season[season] = [self._episode(show, index, season, n, shape, rng)
                                 for n in range(1, count + 1)]
        plot = show["plot"]
        info = {key: show[key] for key in ("name", "cover", "cast", "director", "genre",
                                           "releaseDate", "rating", "backdrop_path",
                                           "youtube_trailer", "episode_run_time",
                                           "category_id")}
        info["plot"] = _b64(plot) if shape in (0, 2) else plot
        return {"seasons": seasons, "info": info,
                "episodes": self._episodes_shape(by_season, shape, rng)}

    @staticmethod
    def _episodes_shape(by_season, shape, rng):
        if shape == 0:
            return {str(season): episodes for season, episodes in by_season.items()}
        if shape == 1:
            return {f"Season {season}": {str(n + 1): e for n, e in enumerate(episodes)}
                    for season, episodes in by_season.items()}
        if shape == 3:
            return {f"S{season:02d}": episodes for season, episodes in by_season.items()}
        flat = [e for episodes in by_season.values() for e in episodes]
        for position in range(len(flat) - 1, 0, -1):
            other = rng.below(position + 1)
            flat[position], flat[other] = flat[other], flat[position]
        return flat

    def _episode(self, show, index, season, number, shape, rng):
        eid = episode_id(index, season, number)
        minutes = int(show["episode_run_time"])
        title = f"{show['name']} S{season:02d}E{number:02d} - {rng.pick(_EPISODE_TITLES)}"
        episode = {
            "id": str(eid), "episode_num": number, "title": title,
            "container_extension": episode_container(index, number),
            "info": {"duration_secs": minutes * 60, "duration": f"{minutes // 60:02d}:{minutes % 60:02d}:00",
                     "plot": f"Episodio {number} della stagione {season}.",
                     "movie_image": show["cover"], "rating": show["rating"]},
            "custom_sid": "", "added": show["last_modified"], "season": season,
            "direct_source": "",
        }
        if shape == 2 and number % 4 == 0:
            # Some flat lists only carry the season inside "info".
            del episode["season"]
            episode["info"]["season"] = season
        if shape == 3:
            del episode["id"]
            episode["stream_id"] = eid
            episode["episode"] = episode.pop("episode_num")
        return episode
