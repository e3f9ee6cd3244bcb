"""The application's configuration file, with every base address pointing at the stand-in."""

import os
import tempfile

from . import oauth

REVIEWS_API_KEY = "rv4k9m2xq7wd3tz8bn5hc6pj"
ANALYTICS_PROPERTY = "VA-4729351-2"
SUPPORT_EMAIL = "support@vandry.invalid"


def bases(origin):
    """Every outside host the stand-in plays, by name. REST and schema bases end in "/"."""
    return {
        "rest": f"{origin}/api/",
        "odata": f"{origin}/odata",
        "rss": f"{origin}/rss",
        "web_site": f"{origin}/web",
        "schema": f"{origin}/schema/",
        "category_2": f"{origin}/nccp/",
        "maker": f"{origin}/maker",
        "reviews": f"{origin}/reviews",
        "imdb": f"{origin}/imdb",
        "analytics": f"{origin}/analytics/collect",
    }


def render(origin):
    b = bases(origin)
    return f"""[api]
rest_base={b["rest"]}
odata_base={b["odata"]}
rss_base={b["rss"]}
web_site_base={b["web_site"]}
schema_base={b["schema"]}
category_base_2={b["category_2"]}
consumer_key={oauth.CONSUMER_KEY}
consumer_secret={oauth.CONSUMER_SECRET}
trace=false

[site]
maker_base={b["maker"]}
support_email={SUPPORT_EMAIL}
blog_url={b["maker"]}/blog
release_notes_url={b["maker"]}/articles/vandry
api_project_url={b["maker"]}/projects/api-client
maker_home_url={b["maker"]}/

[analytics]
collector_url={b["analytics"]}
property_id={ANALYTICS_PROPERTY}

[reviews]
base={b["reviews"]}
api_key={REVIEWS_API_KEY}
image_host={b["reviews"]}

[imdb]
base={b["imdb"]}

[network]
timeout_ms=30000

[pictures]
disk_limit_mb=100
"""


def write(path, origin):
    """Writes the file owner-only, and whole: a reader never sees half of it."""
    directory = os.path.dirname(os.path.abspath(path))
    fd, temp = tempfile.mkstemp(dir=directory, prefix=".vandry-config-")   # mode 0600
    try:
        with os.fdopen(fd, "w", encoding="utf-8") as out:
            out.write(render(origin))
        os.replace(temp, path)
    except BaseException:
        os.unlink(temp)
        raise
