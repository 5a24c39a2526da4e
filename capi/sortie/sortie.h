/* sortie's C interface: missions for an engine that is not written in C++.
 *
 * The engine fills a table of function pointers, one per operation of the table `Mission`
 * (`sortie_host`), loads a mission module by its path, and drives the mission's script thread
 * from its frame loop: sortie_mission_start once, then sortie_mission_step on every frame.
 * It reads the thread's state, the frames of the wait, the mission's header and the mission
 * catalogue. Plain C99: no C++ type and no exception crosses this header. Handles are opaque;
 * every call that can fail gives a sortie_status and, when asked, a message to read.
 *
 * Values: integers of a `define` family are ints, reals are doubles, positions are three
 * doubles (sortie_position), texts are UTF-8 given as a pointer and a length (sortie_text; not
 * NUL-terminated, valid only for the duration of the call that passes them unless said
 * otherwise).
 *
 * Frames are counted in int64_t, sizes in size_t, so that bindings from other languages see the
 * same widths on every platform.
 *
 * Threading: one mission handle is used by one thread at a time; any number of handles may
 * run side by side on as many threads. Nothing here has global state.
 *
 * Texts passed into the library (module names, define names and families) are read during the
 * call only: the library keeps no pointer to them. Texts it gives back say how long they live.
 *
 * Memory: loading a mission allocates. A running mission allocates nothing per tick or per
 * wait of its script once its routines have run once; the log of its host's answers, which
 * makes it savable, grows by a few bytes when an answer changes, in amortised steps (a vector's
 * doubling), so that now and then a frame allocates. */
#ifndef SORTIE_SORTIE_H
#define SORTIE_SORTIE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The version of this interface. It rises with every change to it; a new version only adds
 * (functions, members appended to the end of sortie_host, values of its enums), so that
 * engines built against an earlier header keep working with this library. */
#define SORTIE_CAPI_VERSION 2
/* The generation of the interface: raised only when a version stops accepting what engines
 * built against an earlier header pass or call (a function removed or changed, a member
 * moved). The shared library's number is this one: libsortie.so.0 for generation 0, and the
 * build takes it from this line, so that the number changes exactly when the interface breaks.
 * Version 2 added the guarded table and kept version 1's calls: still generation 0. */
#define SORTIE_CAPI_ABI 0
/* The version of the interface this library implements (SORTIE_CAPI_VERSION when built): an
 * engine loading the shared library at run time compares it with its header's. */
int sortie_capi_version(void);

/* ---- Values ------------------------------------------------------------------------------ */

/* UTF-8 text: `size` bytes at `data` (data may be null when size is 0). */
typedef struct sortie_text {
  const char* data;
  size_t size;
} sortie_text;

/* A text of a NUL-terminated string (null gives the empty text). */
sortie_text sortie_text_of(const char* string);

/* World coordinates. The bow of a ship points towards negative z. */
typedef struct sortie_position {
  double x;
  double y;
  double z;
} sortie_position;

/* The answer to GetGameSceneWorkData: a number (a level, a rank, a mode, a count of living
 * ships) or, for the *_SHIP_POS keys, a position; `number` is x of a position. */
typedef struct sortie_work_data {
  double number;
  sortie_position pos;
} sortie_work_data;

typedef enum sortie_status {
  SORTIE_OK = 0,
  SORTIE_ERROR_ARGUMENT = 1,       /* a null handle or pointer, an index out of range */
  SORTIE_ERROR_UNKNOWN_MODULE = 2, /* no module of that path or name (the message names the
                                      nearest) */
  SORTIE_ERROR_NOT_PLAYABLE = 3,   /* the module is listed but its phases are not built */
  SORTIE_ERROR_STATE = 4,          /* the call does not fit the script thread's state, or it was
                                      made from inside a host callback of the same mission */
  SORTIE_ERROR_FAULT = 5,          /* the script was stopped; the mission takes no further call */
  SORTIE_ERROR_CATALOGUE = 6,      /* the modules' headers do not make a catalogue */
  SORTIE_ERROR_MEMORY = 7,         /* out of memory */
  SORTIE_ERROR_INTERNAL = 8,       /* anything else; the message says what */
  SORTIE_ERROR_SAVE = 9,           /* a save that does not fit: not a save, another version or
                                      build, truncated, changed, or it does not replay */
  SORTIE_ERROR_VERSION = 10        /* a host table whose size this library does not know */
} sortie_status;

/* An error as a value: what went wrong, in one line of UTF-8 (NUL-terminated, cut at a
 * character boundary when longer). Every call that takes a `sortie_error*` accepts null. */
typedef struct sortie_error {
  sortie_status status;
  char message[256];
} sortie_error;

/* The name of a status: "SORTIE_ERROR_STATE"; "unknown" for a value that is no status. */
const char* sortie_status_name(sortie_status status);

/* The named values of `define` that the operations take (TRUE, SIDE_FLEET_ENEMY, PLAYER_LV,
 * ...). An engine looks up the ones it uses once, at start-up. */
sortie_status sortie_define_value(sortie_text name, int* value, sortie_error* error);
/* The name of `value` in the family named `family` ("ShipGroup", "FleetSide", ...), for logs;
 * empty when the value is none of the family's members or there is no such family. Valid while
 * the program runs. */
sortie_text sortie_define_name(sortie_text family, int value);

/* ---- The operation table ----------------------------------------------------------------- */

/* The engine's side of the operation table `Mission`. Every member is called with the `user`
 * pointer given to sortie_mission_open. A member left null is an operation the engine does not
 * handle: an action does nothing, a query answers 0 (FALSE, a zero position).
 *
 * The table is guarded: its first member, `size`, is sizeof(sortie_host) as the engine's
 * header declares it (SORTIE_HOST_SIZE). The library reads that many bytes and no more, and
 * refuses (SORTIE_ERROR_VERSION, with a message) a size it does not know. Members are only
 * ever appended at the end under a new SORTIE_CAPI_VERSION; none moves. A table of an older
 * version is accepted and the members it lacks are taken as null (their default answers).
 *
 * The members, in their order (67 in version 2, each one pointer wide):
 *   size, StandardOutput, then one member for each of the 65 operations of
 *   host/mission_operations.def, in its order, which says what each one means:
 *   SetWait, IsEnd, IsMissionStartWaiting, StartHomePositionSetting,
 *   StartHomePositionSettingArrival, CallbackMissionStart, CallbackPhaseStart,
 *   CallbackPhaseFinish, CallbackMissionCompete, SetMissionFailure, SetMissionRandSeed,
 *   GetSystemInfo, GetGameSceneWorkData, GetGameSceneWorkDataOf, ... DebugPrint.
 * A line (id, name, kind, result, params) gives the member `id`, of the C type of `result`
 * (void; int for TRUTH and INDEX; double for REAL), taking `user` and then the parameters (int
 * for INT, double for REAL, sortie_position for POS, sortie_text for TEXT). A WORK result (the
 * two GetGameSceneWorkData forms) is no struct returned by value, which some foreign-function
 * interfaces cannot give back from a callback: the member returns void and writes the answer to
 * its last parameter, `sortie_work_data* answer`, which the library has set to zeros before the
 * call (a callback that writes nothing answers 0):
 *   void (*SetWait)(void* user, int frames);
 *   int (*IsEnd)(void* user);
 *   void (*GetGameSceneWorkData)(void* user, int key, sortie_work_data* answer);
 *   void (*GetGameSceneWorkDataOf)(void* user, int key, int index, sortie_work_data* answer);
 *   void (*DebugPrint)(void* user, sortie_text text);
 *
 * The names are the operations' own, misspellings included. Two operations take an optional
 * last argument; each form has a member of its own (StartHomePositionSettingArrival,
 * GetGameSceneWorkDataOf).
 *
 * Texts passed to a callback are valid only during that call; copy what is kept.
 *
 * A callback must not call sortie_mission_start, _step, _tick, _resume or _free on the mission
 * that called it (those calls are refused with SORTIE_ERROR_STATE; a free is done once the
 * running call returns). Reading the mission's state, frame and header is allowed. */
#define SORTIE_C_RESULT_VOID void
#define SORTIE_C_RESULT_TRUTH int
#define SORTIE_C_RESULT_INDEX int
#define SORTIE_C_RESULT_REAL double
#define SORTIE_C_RESULT_WORK void
#define SORTIE_C_ANSWER_VOID
#define SORTIE_C_ANSWER_TRUTH
#define SORTIE_C_ANSWER_INDEX
#define SORTIE_C_ANSWER_REAL
#define SORTIE_C_ANSWER_WORK , sortie_work_data* answer
#define SORTIE_C_TYPE_INT int
#define SORTIE_C_TYPE_REAL double
#define SORTIE_C_TYPE_POS sortie_position
#define SORTIE_C_TYPE_TEXT sortie_text
/* `params` is a sequence (INT, frames, None)(INT, arrival, ShipAdd): walked two macros at a
 * time and closed by an element of type END. */
#define SORTIE_C_STEP_INT SORTIE_C_STEP
#define SORTIE_C_STEP_REAL SORTIE_C_STEP
#define SORTIE_C_STEP_POS SORTIE_C_STEP
#define SORTIE_C_STEP_TEXT SORTIE_C_STEP
#define SORTIE_C_STEP(item, element, next) item element next
#define SORTIE_C_STEP_END(item, element, next)
#define SORTIE_C_PARAMS(params) SORTIE_C_PARAMS_A params(END, ~, ~)
#define SORTIE_C_PARAMS_A(t, n, f) SORTIE_C_STEP_##t(SORTIE_C_PARAM, (t, n, f), SORTIE_C_PARAMS_B)
#define SORTIE_C_PARAMS_B(t, n, f) SORTIE_C_STEP_##t(SORTIE_C_PARAM, (t, n, f), SORTIE_C_PARAMS_A)
#define SORTIE_C_PARAM(t, n, f) , SORTIE_C_TYPE_##t n

typedef struct sortie_host {
  /* sizeof(sortie_host) of the engine's header: set it to SORTIE_HOST_SIZE. */
  size_t size;
  /* A line that the module writes to its standard output (the debug mission does). Null: the
   * line goes to the process's standard output. */
  void (*StandardOutput)(void* user, sortie_text line);
#define SORTIE_OPERATION(id, name, kind, result, params) \
  SORTIE_C_RESULT_##result (*id)(void* user SORTIE_C_PARAMS(params) SORTIE_C_ANSWER_##result);
#include "host/mission_operations.def"
} sortie_host;

/* What `size` is set to: the size of this header's table. */
#define SORTIE_HOST_SIZE sizeof(sortie_host)

/* The table of headers before version 2 (SORTIE_CAPI_VERSION 1), kept so that engines built
 * against them go on working: no size, the 65 operations first and StandardOutput last, and
 * the two WORK members returning sortie_work_data by value. It is what sortie_mission_load and
 * sortie_mission_restore take; a new engine fills sortie_host and calls sortie_mission_open. */
#undef SORTIE_C_RESULT_WORK
#define SORTIE_C_RESULT_WORK sortie_work_data
typedef struct sortie_host_v1 {
#define SORTIE_OPERATION(id, name, kind, result, params) \
  SORTIE_C_RESULT_##result (*id)(void* user SORTIE_C_PARAMS(params));
#include "host/mission_operations.def"
  void (*StandardOutput)(void* user, sortie_text line);
} sortie_host_v1;

#undef SORTIE_C_PARAM
#undef SORTIE_C_PARAMS_B
#undef SORTIE_C_PARAMS_A
#undef SORTIE_C_PARAMS
#undef SORTIE_C_STEP_END
#undef SORTIE_C_STEP
#undef SORTIE_C_STEP_TEXT
#undef SORTIE_C_STEP_POS
#undef SORTIE_C_STEP_REAL
#undef SORTIE_C_STEP_INT
#undef SORTIE_C_TYPE_TEXT
#undef SORTIE_C_TYPE_POS
#undef SORTIE_C_TYPE_REAL
#undef SORTIE_C_TYPE_INT
#undef SORTIE_C_ANSWER_WORK
#undef SORTIE_C_ANSWER_REAL
#undef SORTIE_C_ANSWER_INDEX
#undef SORTIE_C_ANSWER_TRUTH
#undef SORTIE_C_ANSWER_VOID
#undef SORTIE_C_RESULT_WORK
#undef SORTIE_C_RESULT_REAL
#undef SORTIE_C_RESULT_INDEX
#undef SORTIE_C_RESULT_TRUTH
#undef SORTIE_C_RESULT_VOID

/* ---- A mission --------------------------------------------------------------------------- */

typedef struct sortie_mission sortie_mission;

typedef enum sortie_state {
  SORTIE_STATE_IDLE = 0,      /* nothing runs: the next tick may call MissionTask */
  SORTIE_STATE_SUSPENDED = 1, /* the script waits for sortie_mission_wait_frames frames */
  SORTIE_STATE_FAULTED = 2    /* the script was stopped; sortie_mission_fault says why */
} sortie_state;

/* Loads the mission module `module` (its path, "Mission/Mission/Mission0003", or its bare name
 * when that is unique, "Mission0003") into a fresh script state bound to `host` (copied: the
 * engine's table may go away after the call) and `user`. host->size must be the size of a
 * table this library knows (SORTIE_HOST_SIZE of this or an earlier header); any other size is
 * refused with SORTIE_ERROR_VERSION and a message giving the sizes it takes. On success *out is
 * the mission, to be freed with sortie_mission_free; on failure *out is null. In a build whose
 * floating point computes otherwise than IEEE 754 asks (fused multiply-add, fast-math), the
 * mission still loads, and error->message (with SORTIE_OK) and the table's StandardOutput say
 * so: its runs and saves differ from those of standard builds, which refuse its saves as it
 * refuses theirs. */
sortie_status sortie_mission_open(sortie_text module, const sortie_host* host, void* user,
                                  sortie_mission** out, sortie_error* error);
/* The same for an engine built against a header before version 2, with its table. A table
 * that states a size (a sortie_host passed here by mistake) is refused with
 * SORTIE_ERROR_VERSION. */
sortie_status sortie_mission_load(sortie_text module, const sortie_host_v1* host, void* user,
                                  sortie_mission** out, sortie_error* error);
/* Destroys the mission, also while its script waits: its routines end without a host call. */
void sortie_mission_free(sortie_mission* mission);

/* The mission's debug switch (off at load); set it before sortie_mission_start. */
sortie_status sortie_mission_set_debug(sortie_mission* mission, int on, sortie_error* error);

/* The frame loop. Frame 0 is the frame of StartMission. A script tick (a MissionTask call)
 * falls on every frame that is a multiple of SORTIE_TICK_FRAMES. A wait of n frames set during
 * frame f resumes the script at frame f + n exactly. At most one entry into the script happens
 * per frame: when a resume falls on a tick frame, the resume takes the frame and that tick is
 * skipped. */
#define SORTIE_TICK_FRAMES 6

/* Calls StartMission during frame 0. Once, first. */
sortie_status sortie_mission_start(sortie_mission* mission, sortie_error* error);
/* Moves to the next frame and runs what is due in it: the resume of a wait that is over, or a
 * MissionTask tick. Call it once per engine frame, after sortie_mission_start. */
sortie_status sortie_mission_step(sortie_mission* mission, sortie_error* error);

/* The same entries without the library's frame count, for an engine that keeps its own: a
 * MissionTask call now (only while IDLE) and the resume of the wait now (only while
 * SUSPENDED, once its frames have passed). Do not mix them with sortie_mission_step. */
sortie_status sortie_mission_tick(sortie_mission* mission, sortie_error* error);
sortie_status sortie_mission_resume(sortie_mission* mission, sortie_error* error);

/* Reading the mission (allowed at any time, also from inside a callback). */
sortie_state sortie_mission_state(const sortie_mission* mission);
/* The frames of the wait while SUSPENDED, else 0. */
int sortie_mission_wait_frames(const sortie_mission* mission);
/* The frame the frame loop is in (0 after sortie_mission_start; sortie_mission_step counts). */
int64_t sortie_mission_frame(const sortie_mission* mission);
/* The frame at which a suspended script resumes. */
int64_t sortie_mission_resume_frame(const sortie_mission* mission);
/* The MissionTask ticks made so far. */
int64_t sortie_mission_ticks(const sortie_mission* mission);
/* Why the script was stopped (empty unless FAULTED); valid while the mission lives. */
sortie_text sortie_mission_fault(const sortie_mission* mission);

/* The mission's outcome so far, from its own reports and the engine's answers: RUNNING until it
 * reports either; FAILED from its SetMissionFailure(TRUE) on (the engine then ends the mission:
 * IsEnd gives TRUE); COMPLETED when it reports CallbackMissionCompete with no failure before
 * and without the engine having ended it; ENDED when it reports CallbackMissionCompete after
 * the engine ended it (IsEnd gave TRUE) before any failure or completion: the player quit or
 * the engine stopped it, and nothing was won. A mission whose script was stopped
 * (SORTIE_STATE_FAULTED) keeps the outcome it had when it was stopped, RUNNING as a rule: its
 * state, not its outcome, says that it was stopped. */
typedef enum sortie_outcome {
  SORTIE_OUTCOME_RUNNING = 0,
  SORTIE_OUTCOME_COMPLETED = 1,
  SORTIE_OUTCOME_FAILED = 2,
  SORTIE_OUTCOME_ENDED = 3
} sortie_outcome;
/* The outcome, and in *frame (when not null) the frame of the report that decided it: of
 * SetMissionFailure(TRUE) for a failure, of the first CallbackMissionCompete for a completion
 * or an end by the engine; -1 while RUNNING, or when the engine keeps its own frames
 * (sortie_mission_tick, _resume). */
sortie_outcome sortie_mission_outcome(const sortie_mission* mission, int64_t* frame);
/* The frame of the mission's first CallbackMissionCompete: from then on it is over, whatever
 * the outcome, and the engine may stop stepping it. -1 until then (and with the engine's own
 * frames). */
int64_t sortie_mission_over_frame(const sortie_mission* mission);
/* The phase the mission is in (0 before the first) and, when `phase_state` is not null, its
 * state (PHASE_START, PHASE_TASK, PHASE_FINISH, ...). */
int sortie_mission_phase(const sortie_mission* mission, int* phase_state);
/* Where a suspended script waits, outermost first: "Mission0008 > PhaseTask_0001 >
 * WaitingTargetAllDestroy > SetWaitOrExit(6)". Writes at most `capacity` bytes, NUL
 * included, to `buffer` (which may be null when capacity is 0) and gives the length of the
 * whole text, as snprintf does. Empty while not SUSPENDED. */
size_t sortie_mission_wait_chain(const sortie_mission* mission, char* buffer, size_t capacity);
/* The module's path in the module tree; valid while the program runs. */
sortie_text sortie_mission_path(const sortie_mission* mission);

/* ---- Saving and restoring --------------------------------------------------------------- */

/* A mission can be saved between any two frames and restored in another process, so that a
 * game that the OS has killed goes on with the mission where it was. The save holds the
 * script's side only (it is rebuilt by replaying the host's answers); the engine saves and
 * restores its own world beside it. The save is the same bytes on every platform; it holds the
 * module's path and build identity, and a save of another build of the module is refused.
 *
 * Saving needs the library's frame loop (sortie_mission_start and sortie_mission_step). */

/* Writes the mission's save to `buffer` (`capacity` bytes) and its size to *size. With a null
 * `buffer` and `capacity` 0 it is the size query: nothing is written, *size is the size of the
 * save and the call gives SORTIE_OK. When the save is larger than a given buffer's `capacity`,
 * nothing is written, *size is the size needed and the call gives SORTIE_ERROR_ARGUMENT. Refused
 * (SORTIE_ERROR_STATE) before sortie_mission_start, after sortie_mission_tick or _resume, from
 * inside a callback, and for a script that was stopped. Allocates nothing once the mission's answer
 * log is warm. */
sortie_status sortie_mission_save(const sortie_mission* mission, uint8_t* buffer, size_t capacity,
                                  size_t* size, sortie_error* error);
/* The same, with the engine's own data kept in the save beside the mission's: `engine_size`
 * bytes at `engine_data` (its world: ships, scores, clocks, in a form of its own; null when
 * engine_size is 0), copied during the call. A restored mission gives them back with
 * sortie_mission_engine_data. sortie_mission_save is this call with no engine data. */
sortie_status sortie_mission_save_with(const sortie_mission* mission, const uint8_t* engine_data,
                                       size_t engine_size, uint8_t* buffer, size_t capacity,
                                       size_t* size, sortie_error* error);
/* The engine's data of the save that the mission was restored from: its bytes in *data and
 * their number in *size (null and 0 for a mission that was not restored, or a save without
 * them). Valid while the mission lives. */
void sortie_mission_engine_data(const sortie_mission* mission, const uint8_t** data, size_t* size);

/* Restores a save into a fresh mission bound to `host` (checked as sortie_mission_open checks
 * it) and `user`, at the frame of the save: the next sortie_mission_step runs the frame after
 * it. Replaying the save calls nothing in `host`; from the next step on the engine sees exactly
 * the calls that the uninterrupted mission would have made. On success *out is the mission
 * (started; free it with sortie_mission_free). On failure *out is null, nothing of the attempt
 * remains and the error (SORTIE_ERROR_SAVE) says why in one line. In a build whose floating point
 * computes otherwise than IEEE 754 asks, a save of that build restores, and error->message (with
 * SORTIE_OK) and the table's StandardOutput say so, as at sortie_mission_open. */
sortie_status sortie_mission_open_saved(const uint8_t* save, size_t size, const sortie_host* host,
                                        void* user, sortie_mission** out, sortie_error* error);
/* The same with the table of a header before version 2. */
sortie_status sortie_mission_restore(const uint8_t* save, size_t size, const sortie_host_v1* host,
                                     void* user, sortie_mission** out, sortie_error* error);

/* ---- Mission headers and the catalogue --------------------------------------------------- */

typedef struct sortie_optional_int {
  int declared; /* 1: the module declares the field; 0: it leaves it out */
  int value;    /* the declared value, 0 when not declared */
} sortie_optional_int;

typedef struct sortie_optional_real {
  int declared;
  double value;
} sortie_optional_real;

/* A mission module's header, its fields named as the module declares them. The texts and the
 * difficulty table point into the module's own data and stay valid while the program runs. */
typedef struct sortie_header {
  int id;              /* MISSION_ family */
  int missionLv;       /* chapter: 0 for debug and tutorial, 1 to 4 for the campaign */
  int missionType;     /* MISSION_TYPE_ family */
  int missionCategory; /* MISSION_CATEGORY_ family */
  int subMissionFlag;
  int sortOrder;
  sortie_optional_int comingSoonFlag;
  sortie_text missionLabel_jp;
  sortie_text missionLabel_en;
  sortie_text missionTitle_jp;
  sortie_text missionTitle_en;
  sortie_text missionImagePath;
  sortie_text missionDescription_jp;
  sortie_text missionDescription_en;
  size_t missionBonusCount;    /* kinds paid; read each with sortie_header_bonus */
  int fieldID;                 /* FIELD_ID_ family */
  const int* missionDiffTable; /* ascending thresholds */
  size_t missionDiffTableSize;
  sortie_optional_int homePositionSettingFlag;
  sortie_optional_int playerFleetShipNum;
  int showPlayerLv;
  int showClearMissionID; /* MISSION_NONE (-1): no mission needed */
  int playPlayerLv;
  int playClearMissionID;
  sortie_optional_int playClearMissionRank;
  sortie_optional_int playWeek;
  int usePlayCost;
  sortie_optional_real missionTorpedoMixRate;
  sortie_optional_real missionAttackValRate;

  /* The host's reading of the fields a module may leave out: declared or the host's default. */
  struct {
    int comingSoonFlag;
    int homePositionSettingFlag;
    int playerFleetShipNum;
    int playClearMissionRank;
    int playWeek; /* 0 Sunday to 6 Saturday, or INVALID (-1): every day */
    double missionTorpedoMixRate;
    double missionAttackValRate;
  } reading;

  const void* internal; /* the library's own; for sortie_header_bonus */
} sortie_header;

/* The index-th reward (in ascending order of kind): a GAME_POINT_ kind and its amount. */
sortie_status sortie_header_bonus(const sortie_header* header, size_t index, int* kind, int* amount,
                                  sortie_error* error);

/* The header of a loaded mission. */
sortie_status sortie_mission_header(const sortie_mission* mission, sortie_header* out,
                                    sortie_error* error);

/* The module tree: every mission module in the order of the tree's folders, listed or not. */
typedef struct sortie_module {
  sortie_text path; /* "Mission/Mission/Mission0003"; valid while the program runs */
  int listed;       /* 0 for the template, which can be played but is not in the game's list */
  int playable;     /* 0 while the module's phases are not built (its header is there) */
  sortie_header header;
} sortie_module;

size_t sortie_module_count(void);
sortie_status sortie_module_at(size_t index, sortie_module* out, sortie_error* error);

/* The mission catalogue: the listed missions in list order (sortOrder, then path). */
typedef struct sortie_catalogue sortie_catalogue;

/* Builds the catalogue; refused with SORTIE_ERROR_CATALOGUE (the message gives the first
 * fault) when two missions share an id, a condition names a mission that is not listed, a
 * playWeek is no day or a difficulty table is not ascending. */
sortie_status sortie_catalogue_open(sortie_catalogue** out, sortie_error* error);
void sortie_catalogue_free(sortie_catalogue* catalogue);
size_t sortie_catalogue_count(const sortie_catalogue* catalogue);
sortie_status sortie_catalogue_mission(const sortie_catalogue* catalogue, size_t index,
                                       sortie_module* out, sortie_error* error);
/* The position in the list of the mission with this id; SORTIE_ERROR_ARGUMENT when none. */
sortie_status sortie_catalogue_find(const sortie_catalogue* catalogue, int id, size_t* index,
                                    sortie_error* error);

/* What the host knows of the player when it reads the list. */
typedef struct sortie_completion {
  int mission; /* a mission id */
  int degree;  /* its completion degree; above 0 counts as cleared */
} sortie_completion;

typedef struct sortie_player {
  int level;
  const int* cleared; /* ids of the missions cleared */
  size_t clearedCount;
  const sortie_completion* completion;
  size_t completionCount;
  int weekday; /* today, 0 Sunday to 6 Saturday; -1: not known */
} sortie_player;

typedef enum sortie_condition {
  SORTIE_CONDITION_SHOW_PLAYER_LV = 0,
  SORTIE_CONDITION_SHOW_CLEAR_MISSION_ID = 1,
  SORTIE_CONDITION_PLAY_PLAYER_LV = 2,
  SORTIE_CONDITION_PLAY_CLEAR_MISSION_ID = 3,
  SORTIE_CONDITION_PLAY_CLEAR_MISSION_RANK = 4,
  SORTIE_CONDITION_PLAY_WEEK = 5
} sortie_condition;

/* The field a condition comes from: "showPlayerLv", ...; "unknown" for a value that is no
 * condition. */
sortie_text sortie_condition_name(sortie_condition condition);

typedef struct sortie_missing_condition {
  sortie_condition condition;
  int needed;  /* the level, mission id, completion degree or day the header asks for */
  int have;    /* the player's level, completion degree or weekday (-1: not known) */
  int mission; /* for the completion degree: the mission it is asked of; else -1 */
} sortie_missing_condition;

typedef struct sortie_availability {
  int shown;
  int playable; /* only a shown mission can be played */
  size_t missingCount;
  sortie_missing_condition missing[6]; /* show conditions first, in the order of the fields */
} sortie_availability;

sortie_status sortie_catalogue_availability(const sortie_catalogue* catalogue, size_t index,
                                            const sortie_player* player, sortie_availability* out,
                                            sortie_error* error);

#ifdef __cplusplus
}
#endif

#endif /* SORTIE_SORTIE_H */
