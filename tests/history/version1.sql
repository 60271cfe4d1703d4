-- A history database as the first version of its schema wrote it: one player, one ended
-- period of 3 games with one BIG, its slump row packed as little-endian 32-bit numbers.
PRAGMA application_id = 1447382088;
CREATE TABLE players (id INTEGER PRIMARY KEY, slot INTEGER NOT NULL, name TEXT NOT NULL,
                      UNIQUE (slot, name));
CREATE TABLE periods (id INTEGER PRIMARY KEY,
                      player INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
                      practice INTEGER NOT NULL, started_at INTEGER NOT NULL, ended_at INTEGER,
                      setting INTEGER, games INTEGER NOT NULL DEFAULT 0,
                      bigs INTEGER NOT NULL DEFAULT 0, regs INTEGER NOT NULL DEFAULT 0,
                      singles INTEGER NOT NULL DEFAULT 0, coins_in INTEGER NOT NULL DEFAULT 0,
                      coins_out INTEGER NOT NULL DEFAULT 0, final_diff INTEGER NOT NULL DEFAULT 0,
                      max_diff INTEGER NOT NULL DEFAULT 0, min_diff INTEGER NOT NULL DEFAULT 0);
CREATE TABLE bonuses (period INTEGER NOT NULL REFERENCES periods (id) ON DELETE CASCADE,
                      seq INTEGER NOT NULL, kind INTEGER NOT NULL, start_game INTEGER NOT NULL,
                      games_before INTEGER NOT NULL, paid INTEGER NOT NULL, at INTEGER NOT NULL,
                      PRIMARY KEY (period, seq)) WITHOUT ROWID;
CREATE TABLE slump (period INTEGER NOT NULL REFERENCES periods (id) ON DELETE CASCADE,
                    chunk INTEGER NOT NULL, diffs BLOB NOT NULL,
                    PRIMARY KEY (period, chunk)) WITHOUT ROWID;
INSERT INTO players VALUES (1, 2, 'ななし');
INSERT INTO periods VALUES (1, 1, 0, 1700000000, 1700000600, 4, 3, 1, 0, 0, 9, 15, 6, 6, -6);
INSERT INTO bonuses VALUES (1, 1, 3, 2, 2, 15, 1700000300);
INSERT INTO slump VALUES (1, 0, X'FDFFFFFFFAFFFFFF06000000');
PRAGMA user_version = 1;
