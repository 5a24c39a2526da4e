/* A minimal engine in C (usage: minimal_engine_c [--save-at FRAME] [MODULE | --list], default
 * Mission0002). It
 * fills the operation table with the few operations it handles, loads a mission module, calls
 * StartMission and then steps the frame loop 60 times a second, printing what the player would
 * read and letting one enemy fall every second. It says how the mission went, as the library
 * tells it from the mission's own reports: exit status 0 when completed, 1 when failed, 2 for bad
 * input, 3 when the script was stopped or the mission did not end, 4 when the engine ended it
 * (it ends only missions that reported their failure, so 4 is not seen). --list prints the mission
 * catalogue. --save-at FRAME saves the mission after that frame with the engine's own state
 * beside it, destroys both and goes on from the save, as a game that the OS killed does: the
 * lines printed are those of the uninterrupted run. The same engine in C++ is
 * minimal_engine.cpp; both print the same lines for every mission. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <sortie/sortie.h>

/* The engine's state, handed to every callback as `user`. */
struct engine {
  long frame;
  int enemies;
  int placed;
  long deadline;
  int failed;
};

/* The few values of `define` this engine reads, looked up once. */
static int TRUE_, FALSE_, SCREEN_W, SCREEN_H, PLAYER_LV, ENEMY_SHIP_NUM, SIDE_FLEET_ENEMY;

#define E(user) ((struct engine*)(user))

/* clang-format off */
/* The engine's duty: once the mission has reported a failure it is ended, and IsEnd says so. */
static int is_end(void* u) { return E(u)->failed ? TRUE_ : FALSE_; }
static int start_waiting(void* u) { return E(u)->frame < 60 ? TRUE_ : FALSE_; }
static void mission_start(void* u) { printf("%6ld  mission start\n", E(u)->frame); }
static void phase_start(void* u) { printf("%6ld  phase start\n", E(u)->frame); }
static void phase_finish(void* u) { printf("%6ld  phase finish\n", E(u)->frame); }
static void phase_score(void* u) { printf("%6ld  phase score\n", E(u)->frame); }
static int all_destroyed(void* u) { return E(u)->enemies == 0 ? TRUE_ : FALSE_; }
static void set_phase_time(void* u, int frames) { E(u)->deadline = E(u)->frame + frames; }
static void end_phase_time(void* u) { E(u)->deadline = -1; }
/* clang-format on */
static void mission_failure(void* u, int flag) {
  if (flag == TRUE_) E(u)->failed = 1;
}
static double system_info(void* u, int key) {
  (void)u;
  return key == SCREEN_W ? 536 : key == SCREEN_H ? 320 : 1.0;
}
/* The answer is written to `answer`, which the library has zeroed: no struct is returned. */
static void work_data(void* u, int key, sortie_work_data* answer) {
  if (key == PLAYER_LV) answer->number = 1;
  if (key == ENEMY_SHIP_NUM) answer->number = E(u)->enemies;
}
static void work_data_of(void* u, int key, int group, sortie_work_data* answer) {
  (void)group;
  work_data(u, key, answer);
}
static int add_enemy(void* u, int ship, int count, sortie_position pos, double radius, int pattern,
                     int group, int arrival) {
  (void)ship, (void)pos, (void)radius, (void)pattern, (void)group, (void)arrival;
  E(u)->enemies += count;
  E(u)->placed += count;
  return E(u)->placed - count;
}
static int add_friendly(void* u, int ship, int count, sortie_position pos, double radius,
                        int pattern, int group, int arrival) {
  (void)u, (void)ship, (void)count, (void)pos, (void)radius, (void)pattern, (void)group,
      (void)arrival;
  return 1;
}
static void kill_ship(void* u, int side, int group, int removal) {
  (void)group, (void)removal;
  if (side == SIDE_FLEET_ENEMY) E(u)->enemies = 0;
}
static int phase_time_over(void* u) {
  return E(u)->deadline >= 0 && E(u)->frame >= E(u)->deadline ? TRUE_ : FALSE_;
}
static void stop_phase_time(void* u, int flag) {
  (void)flag;
  E(u)->deadline = -1;
}
static void show_message(void* u, int place, sortie_text en, sortie_text jp) {
  const sortie_text text = jp.size > 0 ? jp : en;
  (void)place;
  printf("%6ld  message: %.*s\n", E(u)->frame, (int)text.size, text.data);
}
static void stock_message(void* u, int place, int message) {
  (void)place;
  printf("%6ld  stock message %d\n", E(u)->frame, message);
}
static void telop(void* u, int caption, int number) {
  (void)number;
  printf("%6ld  telop %d\n", E(u)->frame, caption);
}
static void standard_output(void* u, sortie_text line) {
  printf("%6ld  [stdout] %.*s\n", E(u)->frame, (int)line.size, line.data);
}

static int look_up(void) {
  const char* names[] = {
      "TRUE",      "FALSE",          "SYSTEM_INFO_SCREEN_W", "SYSTEM_INFO_SCREEN_H",
      "PLAYER_LV", "ENEMY_SHIP_NUM", "SIDE_FLEET_ENEMY"};
  int* values[] = {&TRUE_,     &FALSE_,         &SCREEN_W,        &SCREEN_H,
                   &PLAYER_LV, &ENEMY_SHIP_NUM, &SIDE_FLEET_ENEMY};
  sortie_error error;
  size_t i;
  for (i = 0; i < sizeof names / sizeof names[0]; ++i) {
    if (sortie_define_value(sortie_text_of(names[i]), values[i], &error) != SORTIE_OK) {
      fprintf(stderr, "%s\n", error.message);
      return 0;
    }
  }
  return 1;
}

static int list_catalogue(void) {
  sortie_catalogue* catalogue;
  sortie_module mission;
  sortie_error error;
  size_t i;
  if (sortie_catalogue_open(&catalogue, &error) != SORTIE_OK) {
    fprintf(stderr, "%s\n", error.message);
    return 3;
  }
  for (i = 0; i < sortie_catalogue_count(catalogue); ++i) {
    sortie_catalogue_mission(catalogue, i, &mission, NULL);
    printf("%.*s\n", (int)mission.path.size, mission.path.data);
  }
  sortie_catalogue_free(catalogue);
  return 0;
}

/* Saves the mission and the engine's state, destroys the mission and restores both from the
 * save. Gives the restored mission, or null with the reason printed. */
static sortie_mission* save_and_restore(sortie_mission* mission, const sortie_host* host,
                                        struct engine* engine) {
  sortie_error error;
  size_t size = 0;
  uint8_t* save;
  const uint8_t* kept;
  size_t kept_size;
  sortie_mission* restored = NULL;
  /* The size first, then the save with the engine's bytes beside the mission's. */
  if (sortie_mission_save_with(mission, (const uint8_t*)engine, sizeof *engine, NULL, 0, &size,
                               &error) != SORTIE_OK ||
      (save = malloc(size)) == NULL) {
    fprintf(stderr, "no save: %s\n", error.message);
    sortie_mission_free(mission);
    return NULL;
  }
  if (sortie_mission_save_with(mission, (const uint8_t*)engine, sizeof *engine, save, size, &size,
                               &error) == SORTIE_OK) {
    sortie_mission_free(mission); /* the game is gone; what is left is the save */
    memset(engine, 0, sizeof *engine);
    if (sortie_mission_open_saved(save, size, host, engine, &restored, &error) != SORTIE_OK) {
      fprintf(stderr, "the save does not restore: %s\n", error.message);
    } else {
      sortie_mission_engine_data(restored, &kept, &kept_size);
      if (kept_size == sizeof *engine) memcpy(engine, kept, sizeof *engine);
    }
  } else {
    fprintf(stderr, "no save: %s\n", error.message);
    sortie_mission_free(mission);
  }
  free(save);
  return restored;
}

int main(int argc, char** argv) {
  struct engine engine = {0, 0, 0, -1, 0};
  sortie_host host;
  sortie_mission* mission;
  sortie_error error;
  int status = 0;
  int64_t over_at, decided_at;
  char where[256];
  sortie_outcome outcome;
  long save_at = -1;
  if (!look_up()) return 3;
  if (argc > 2 && strcmp(argv[1], "--save-at") == 0) {
    save_at = strtol(argv[2], NULL, 10);
    argc -= 2;
    argv += 2;
  }
  if (argc > 1 && strcmp(argv[1], "--list") == 0) return list_catalogue();

  memset(&host, 0, sizeof host); /* operations left null are not handled */
  host.size = SORTIE_HOST_SIZE;  /* the table's version, as this header has it */
  host.IsEnd = is_end;
  host.IsMissionStartWaiting = start_waiting;
  host.CallbackMissionStart = mission_start;
  host.CallbackPhaseStart = phase_start;
  host.CallbackPhaseFinish = phase_finish;
  host.SetMissionFailure = mission_failure;
  host.GetSystemInfo = system_info;
  host.GetGameSceneWorkData = work_data;
  host.GetGameSceneWorkDataOf = work_data_of;
  host.AddEnemyShip = add_enemy;
  host.AddFriendlyShip = add_friendly;
  host.KillShip = kill_ship;
  host.IsAllTargetDestory = all_destroyed;
  host.SetLastPhaseTime = set_phase_time;
  host.IsPhaseTimeOver = phase_time_over;
  host.StopLastPhaseTime = stop_phase_time;
  host.EndLastPhaseTime = end_phase_time;
  host.ShowPhaseScore = phase_score;
  host.ShowMessage = show_message;
  host.ShowMessageType = stock_message;
  host.ShowTerop = telop;
  host.StandardOutput = standard_output;

  if (sortie_mission_open(sortie_text_of(argc > 1 ? argv[1] : "Mission0002"), &host, &engine,
                          &mission, &error) != SORTIE_OK) {
    fprintf(stderr, "%s\n", error.message);
    return 2;
  }
  /* Frame 0: StartMission. Then each frame the engine simulates and the mission takes its step
   * (the order of minimal_engine.cpp), for at most thirty minutes. */
  if (sortie_mission_start(mission, &error) != SORTIE_OK) status = 3;
  for (engine.frame = 1;
       status == 0 && sortie_mission_over_frame(mission) < 0 && engine.frame < 60L * 60 * 30;
       ++engine.frame) {
    if (engine.frame % 60 == 0 && engine.enemies > 0) --engine.enemies; /* the battle */
    if (sortie_mission_step(mission, &error) != SORTIE_OK) status = 3;
    if (engine.frame == save_at && status == 0 &&
        (mission = save_and_restore(mission, &host, &engine)) == NULL) {
      return 3;
    }
  }
  over_at = sortie_mission_over_frame(mission);
  sortie_mission_wait_chain(mission, where, sizeof where); /* which answer it still waits for */
  outcome = sortie_mission_outcome(mission, &decided_at);
  sortie_mission_free(mission);
  if (status != 0) {
    fprintf(stderr, "the script was stopped: %s\n", error.message);
    return status;
  }
  if (over_at < 0) {
    printf("%6ld  mission did not end; it waits in %s\n", engine.frame, where);
    return 3;
  }
  if (outcome == SORTIE_OUTCOME_FAILED) {
    printf("%6ld  mission failed (reported at frame %ld)\n", (long)over_at, (long)decided_at);
    return 1;
  }
  if (outcome == SORTIE_OUTCOME_ENDED) { /* this engine ends only failed missions */
    printf("%6ld  mission ended by the engine\n", (long)over_at);
    return 4;
  }
  printf("%6ld  mission completed\n", (long)over_at);
  return 0;
}
