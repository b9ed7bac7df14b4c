module Counter exposing (Model, Msg(..), init, main, update, view)

{-| A counter with a history of its values.

A "-- inside a doc comment" stays comment.

-}

import Browser
import Dict exposing (Dict)
import Html exposing (Html, button, div, li, text, ul)
import Html.Attributes as Attr
import Html.Events exposing (onClick)


{- Block comments nest:
   {- this inner one closes first -}
   and the outer one goes on until here.
-}


type alias Model =
    { count : Int
    , step : Int
    , history : List Int
    , labels : Dict Int String
    }


type Msg
    = Increment
    | Decrement
    | SetStep Int
    | Reset


init : Model
init =
    { count = 0
    , step = 1
    , history = []
    , labels = Dict.fromList [ ( 0, "zero" ), ( 10, "ten" ) ]
    }


update : Msg -> Model -> Model
update msg model =
    case msg of
        Increment ->
            record (model.count + model.step) model

        Decrement ->
            record (model.count - model.step) model

        SetStep n ->
            { model | step = clamp 1 100 n }

        Reset ->
            init


record : Int -> Model -> Model
record value model =
    let
        kept =
            List.take 9 model.history
    in
    { model | count = value, history = model.count :: kept }


describe : Model -> String
describe model =
    case Dict.get model.count model.labels of
        Just label ->
            "The count is " ++ label ++ "."

        Nothing ->
            if model.count < 0 then
                "Below zero: " ++ String.fromInt model.count

            else
                "At " ++ String.fromInt model.count


view : Model -> Html Msg
view model =
    div [ Attr.class "counter" ]
        [ button [ onClick Decrement ] [ text "-" ]
        , text (describe model)
        , button [ onClick Increment ] [ text "+" ]
        , ul [] (List.map (\v -> li [] [ text (String.fromInt v) ]) model.history)
        ]


literals : List String
literals =
    [ "tab:\t quote:\" backslash:\\ unicode:\u{1F600}"
    , """A multi-line string
with "quotes" and -- no comment
"""
    , String.fromChar 'a'
    , String.fromList [ '\n', '\'', '"' ]
    , String.fromFloat (3.14 + 1.0e-3 + toFloat 0x1F)
    ]


model2 : Model
model2 =
    update (SetStep 5) init


main : Program () Model Msg
main =
    Browser.sandbox { init = init, update = update, view = view }

-- an unterminated block comment follows
{- runs to the end of the file
