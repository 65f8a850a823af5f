/*
 * Compile-time MQTT topic strings, first as single level words, then as whole paths. The paths are
 * literals and not joined from the words, so a changed word must be changed in each path as well.
 * Being constexpr at namespace scope, the arrays have internal linkage, and several sources can
 * include them without a clash of definitions.
 */
#ifndef TAVOTOPICS_H
#define TAVOTOPICS_H

// The topic tree of a camera head on the unit's broker: an "in" branch the
// controller publishes to and an "out" branch of the same shape. Motor
// topics carry the motor number as a level of their own.
namespace TavoTopics {

// One topic level each, without slashes: TAVO, IN, MOTOR, a "0" and SPEED joined by slashes give
// the text of IN_MOTOR_0_SPEED.
constexpr const char TAVO[] = "tavo";
constexpr const char IN[] = "in";
constexpr const char OUT[] = "out";
constexpr const char MOTOR[] = "motor";
constexpr const char LED[] = "led";
constexpr const char SENSOR[] = "sensor";
constexpr const char SPEED[] = "speed";
constexpr const char BREAK[] = "break";
constexpr const char DIRECTION[] = "direction";
constexpr const char SONDE[] = "sonde";
constexpr const char UP_IS_UP[] = "uiu";
constexpr const char ZOOM[] = "zoom";

constexpr const char IN_LED_0[] = "tavo/in/led/0";
constexpr const char OUT_LED_0[] = "tavo/out/led/0";
// The ring light is LED 0 under a second name. The text equals IN_LED_0, so a comparison with
// either constant matches both.
constexpr const char IN_RING_LIGHT[] = "tavo/in/led/0";
constexpr const char OUT_RING_LIGHT[] = "tavo/out/led/0";
constexpr const char IN_LED_1[] = "tavo/in/led/1";
constexpr const char OUT_LED_1[] = "tavo/out/led/1";
constexpr const char IN_LED_2[] = "tavo/in/led/2";
constexpr const char OUT_LED_2[] = "tavo/out/led/2";
constexpr const char IN_LED_3[] = "tavo/in/led/3";
constexpr const char OUT_LED_3[] = "tavo/out/led/3";
constexpr const char IN_MOTOR_0_SPEED[] = "tavo/in/motor/0/speed";
constexpr const char IN_MOTOR_0_BREAK[] = "tavo/in/motor/0/break";
constexpr const char IN_MOTOR_0_DIRECTION[] = "tavo/in/motor/0/direction";
constexpr const char OUT_MOTOR_0_SPEED[] = "tavo/out/motor/0/speed";
constexpr const char OUT_MOTOR_0_BREAK[] = "tavo/out/motor/0/break";
constexpr const char OUT_MOTOR_0_DIRECTION[] = "tavo/out/motor/0/direction";
constexpr const char IN_MOTOR_1_SPEED[] = "tavo/in/motor/1/speed";
constexpr const char IN_MOTOR_1_BREAK[] = "tavo/in/motor/1/break";
constexpr const char IN_MOTOR_1_DIRECTION[] = "tavo/in/motor/1/direction";
constexpr const char OUT_MOTOR_1_SPEED[] = "tavo/out/motor/1/speed";
constexpr const char OUT_MOTOR_1_BREAK[] = "tavo/out/motor/1/break";
constexpr const char OUT_MOTOR_1_DIRECTION[] = "tavo/out/motor/1/direction";
// No number level follows here, unlike the LED and motor paths.
constexpr const char IN_SENSOR[] = "tavo/in/sensor";
constexpr const char OUT_SENSOR[] = "tavo/out/sensor";
constexpr const char IN_SONDE[] = "tavo/in/sonde";
constexpr const char IN_UP_IS_UP[] = "tavo/in/uiu";
constexpr const char IN_ZOOM[] = "tavo/in/zoom";

} // namespace TavoTopics

#endif // TAVOTOPICS_H
