#!/usr/bin/env python3
"""Writes a sample analytics database: two weeks of made-up play (level
starts, completions and failures, ad impressions, ad moments) in the event
store's own tables, for drawing the report picture the README shows:

    tools/analytics/make_sample_db.py /tmp/sample.db
    build/runtime/parking analytics report --db /tmp/sample.db --svg docs/analytics-report.svg

Seeded: the same database comes out on every run."""

import datetime
import random
import sqlite3
import sys

SCHEMA = """
CREATE TABLE events (id INTEGER PRIMARY KEY, timestamp_us INTEGER NOT NULL, name TEXT NOT NULL);
CREATE INDEX events_by_name ON events(name);
CREATE TABLE event_parameters (
  event_id INTEGER NOT NULL REFERENCES events(id) ON DELETE CASCADE,
  position INTEGER NOT NULL, name TEXT NOT NULL, text_value TEXT, number_value REAL,
  PRIMARY KEY (event_id, position), CHECK ((text_value IS NULL) <> (number_value IS NULL)));
PRAGMA user_version = 1;
"""

FORMATS = {"BANNER": (0.0002, 0.001), "INTER": (0.004, 0.02), "REWARDED": (0.01, 0.04), "MREC": (0.0005, 0.003)}
MOMENTS = ["RewardedVideoGiven_GamePlay_1", "RewardedVideoFailed_GamePlay_1", "InterstitialShown_LevelComplete_1"]


def main(path):
    rng = random.Random(7)
    db = sqlite3.connect(path)
    db.executescript(SCHEMA)
    start = datetime.datetime(2026, 12, 1, tzinfo=datetime.timezone.utc)

    def log(when, name, parameters=()):
        event = db.execute("INSERT INTO events (timestamp_us, name) VALUES (?, ?)",
                           (int(when.timestamp() * 1_000_000), name)).lastrowid
        for position, (key, value) in enumerate(parameters):
            text, number = (value, None) if isinstance(value, str) else (None, value)
            db.execute("INSERT INTO event_parameters VALUES (?, ?, ?, ?, ?)", (event, position, key, text, number))

    for day in range(14):
        for _ in range(rng.randint(2, 5)):  # play sessions that day
            when = start + datetime.timedelta(days=day, hours=rng.uniform(8, 22))
            level = 1
            for _ in range(rng.randint(1, 12)):
                log(when, f"level_start_career_Level_{level}")
                when += datetime.timedelta(minutes=rng.uniform(1, 4))
                won = rng.random() < max(0.35, 0.9 - level * 0.03)
                log(when, f"level_{'complete' if won else 'fail'}_career_Level_{level}")
                fmt = rng.choice(list(FORMATS))
                low, high = FORMATS[fmt]
                log(when, "ad_impression", [("ad_platform", "Mediation"), ("ad_source", "Simulated Exchange"),
                                            ("ad_unit_name", "sample"), ("ad_format", fmt),
                                            ("value", round(rng.uniform(low, high), 5)), ("currency", "USD")])
                if rng.random() < 0.3:
                    log(when, rng.choice(MOMENTS))
                level += 1 if won else 0
    db.commit()


if __name__ == "__main__":
    main(sys.argv[1])
